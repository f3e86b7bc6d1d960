#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/widgets/LayoutTypes.h"

namespace engine {
class Node;
}

namespace rebound {

class Adapter;
class LayoutManager;
class RecyclerView;
class ViewHolder;

/// Keeps the entry rectangles of the last layout pass, the views shown (by position) and the spare
/// views (by view type), and decides after every scroll which views to show, keep or recycle. It owns
/// every holder it ever made; views are never destroyed, only pooled.
class Recycler {
public:
    Recycler(RecyclerView& view, engine::Node& content, float extentItemCountRatio);
    ~Recycler();
    Recycler(const Recycler&) = delete;
    Recycler& operator=(const Recycler&) = delete;

    Adapter* adapter = nullptr;
    LayoutManager* layoutManager = nullptr;
    engine::Node* content;
    RecyclerView* recyclerView;
    float extentItemCountRatio;
    /// The data changed since the last fill: every shown view is bound again.
    bool adapterDataChanged = false;
    /// One rectangle per position, from the content's top-left corner, y down.
    std::vector<engine::LayoutRect> mChildrenRects;

    /// A view for position: the last spare one of its type, else a new one; bound, active.
    ViewHolder& GetViewForPosition(int position, bool layouting);
    /// Puts holder back among the spares of its type. Throws std::logic_error for one already there.
    void Recycle(ViewHolder& holder, bool layouting);
    /// Shows the views for the entries inside viewport (content space); keeps the ones within the margin.
    void Fill(const engine::LayoutRect& viewport, bool vertical, int& start, int& end);
    /// Moves the views a layout pass used out of sight now; they are deactivated at FinishHiding.
    void HideLayoutViews();
    /// Deactivates the views still waiting to be hidden.
    void FinishHiding();
    bool HidingPending() const { return !mViewHoldersToHide.empty(); }
    /// Grows (with empty rectangles) or cuts the rectangle list to count.
    void ResizeRects(int count);

    /// The holder showing position, or none.
    ViewHolder* ActiveHolder(int position) const;
    const std::vector<std::pair<int, ViewHolder*>>& ActiveHolders() const { return mActiveViewHolders; }
    /// Every view made so far.
    std::size_t ViewCount() const { return mHolders.size(); }

private:
    std::vector<ViewHolder*>& PoolOf(int viewType);

    std::vector<std::unique_ptr<ViewHolder>> mHolders;
    // Spare views by type, last in first out.
    std::vector<std::pair<int, std::vector<ViewHolder*>>> mPool;
    // Shown views by position, unordered: a screenful is a few dozen, so a scan beats a map and allocates
    // nothing once warm.
    std::vector<std::pair<int, ViewHolder*>> mActiveViewHolders;
    std::vector<ViewHolder*> mViewHoldersToHide;
};

}  // namespace rebound
