#pragma once

#include <memory>

namespace engine {
class Node;
}

namespace rebound {

class ViewHolder;

/// What a recycled list shows: how many entries, the view type of each, how to make a view of a type and
/// how to fill a view for a position.
class Adapter {
public:
    virtual ~Adapter() = default;

    /// Makes a view of viewType under parent.
    virtual std::unique_ptr<ViewHolder> OnCreateViewHolder(engine::Node& parent, int viewType) = 0;
    /// Fills holder for position; while layouting only the entry's size matters, so content may be skipped.
    virtual void OnBindViewHolder(ViewHolder& holder, int position, bool layouting) = 0;
    virtual int GetItemCount() const { return 0; }
    virtual int GetItemViewType(int /*position*/) const { return 0; }

    /// Entry views are named after their position ("Level#0007"), set from the list view.
    bool replaceItemName = false;

    /// OnCreateViewHolder, with "(Clone)" taken off the view's name when names are replaced.
    std::unique_ptr<ViewHolder> CreateViewHolder(engine::Node& parent, int viewType);
    /// Names the view for position (when names are replaced), binds it, activates it and gives the holder
    /// its position.
    void BindViewHolder(ViewHolder& holder, int position, bool layouting);
};

}  // namespace rebound
