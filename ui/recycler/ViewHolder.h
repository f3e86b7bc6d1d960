#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Node.h"
#include "ui/SceneUtil.h"

namespace rebound {

/// One entry view of a recycled list: the view, its view type (for its whole life) and the position it
/// shows (-1 while unbound).
class ViewHolder {
public:
    ViewHolder(engine::Node& view, int viewType) : mView(&view), mItemViewType(viewType) {}
    virtual ~ViewHolder() = default;
    ViewHolder(const ViewHolder&) = delete;
    ViewHolder& operator=(const ViewHolder&) = delete;

    engine::Node* mView;
    const int mItemViewType;
    int mPosition = -1;
};

/// A view holder that remembers the named parts of its view it was asked for.
class GeneralViewHolder : public ViewHolder {
public:
    using ViewHolder::ViewHolder;

    /// The T on the descendant named name (the view itself for an empty name), cached under
    /// optionalKey, else name, else "/". None when there is no such part, or the cache holds another type
    /// under the key.
    template <typename T>
    T* GetComponet(std::string_view name, std::string_view optionalKey = {}) {
        const std::string_view key = !optionalKey.empty() ? optionalKey : !name.empty() ? name : "/";
        for (const auto& [cachedKey, component] : mComponents) {
            if (cachedKey == key) return dynamic_cast<T*>(component);
        }
        T* found = SceneUtil::FindChildComponent<T>(mView, name);
        if (found) mComponents.emplace_back(std::string(key), found);
        return found;
    }

    /// The lookups made so far, by key.
    std::vector<std::pair<std::string, engine::Component*>> mComponents;
};

}  // namespace rebound
