#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "ui/recycler/Adapter.h"
#include "ui/recycler/ViewHolder.h"

namespace rebound {

/// An adapter over a list of data with one template per view type: a concrete adapter writes only
/// Convert, which fills an entry view from its datum.
template <typename T>
class GeneralAdapter : public Adapter {
public:
    using Templates = std::vector<std::shared_ptr<const engine::Template>>;

    /// The data; none counts as no entries.
    std::optional<std::vector<T>> datas;
    /// The view type of each position; positions beyond it are of type 0.
    std::vector<int> itemTypes;
    /// When 0 or more, at most this many entries are shown.
    int overrideItemCount = -1;

    /// Fills holder's view from data; while layouting only what changes the entry's size is needed.
    virtual void Convert(GeneralViewHolder& holder, const T& data, int position, bool layouting) = 0;

    /// The templates by view type. Throws std::logic_error for none.
    void SetTemplates(const Templates* templates) {
        if (!templates) throw std::logic_error("GeneralAdapter.SetTemplates: the template list is null");
        mTemplates = *templates;
    }

    int GetItemCount() const override {
        const int count = datas ? static_cast<int>(datas->size()) : 0;
        return overrideItemCount >= 0 && overrideItemCount < count ? overrideItemCount : count;
    }
    int GetItemViewType(int position) const override {
        return position >= 0 && position < static_cast<int>(itemTypes.size())
                   ? itemTypes[static_cast<std::size_t>(position)]
                   : 0;
    }

    std::unique_ptr<ViewHolder> OnCreateViewHolder(engine::Node& parent, int viewType) override {
        if (viewType < 0 || viewType >= static_cast<int>(mTemplates.size()) ||
            !mTemplates[static_cast<std::size_t>(viewType)])
            throw std::logic_error("GeneralAdapter: no template for view type " + std::to_string(viewType));
        engine::Node& view = mTemplates[static_cast<std::size_t>(viewType)]->Instantiate(parent);
        return std::make_unique<GeneralViewHolder>(view, viewType);
    }

    void OnBindViewHolder(ViewHolder& holder, int position, bool layouting) override {
        if (!datas) return;
        auto* general = dynamic_cast<GeneralViewHolder*>(&holder);
        if (!general)
            throw std::logic_error(holder.mView->Name() + " is not an instance of GeneralViewHolder.");
        Convert(*general, (*datas)[static_cast<std::size_t>(position)], position, layouting);
    }

private:
    Templates mTemplates;
};

}  // namespace rebound
