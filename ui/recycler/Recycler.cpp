/*
 * Lends views to layout passes and to the visible list from one set of pools. A layout pass takes
 * a view, measures it and returns it at once, still active, to be parked and later deactivated.
 * Fill uses the rectangles such a pass left behind: it finds the visible range, returns the views
 * that left it and binds views for positions that entered it.
 */
#include "ui/recycler/Recycler.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Node.h"
#include "engine/widgets/LayoutElement.h"
#include "ui/recycler/Adapter.h"
#include "ui/recycler/LayoutManager.h"
#include "ui/recycler/ViewHolder.h"

namespace rebound {
namespace {

// Where views used by a layout pass wait, out of sight but active, for the frame in which they are hidden.
constexpr float PARKED = -10000000.0f;

// Strict on all sides, so rectangles that merely share an edge do not overlap.
bool Overlaps(const engine::LayoutRect& a, const engine::LayoutRect& b) {
    return a.x < b.x + b.width && a.x + a.width > b.x && a.y < b.y + b.height && a.y + a.height > b.y;
}

}  // namespace

Recycler::Recycler(RecyclerView& view, engine::Node& contentNode, float ratio)
    : content(&contentNode), recyclerView(&view), extentItemCountRatio(ratio) {}

Recycler::~Recycler() = default;

// Creates an empty list for a type seen for the first time. That may move the other lists, so a
// returned reference must not be used after a call with a new type.
std::vector<ViewHolder*>& Recycler::PoolOf(int viewType) {
    for (auto& [type, list] : mPool) {
        if (type == viewType) return list;
    }
    return mPool.emplace_back(viewType, std::vector<ViewHolder*>()).second;
}

ViewHolder& Recycler::GetViewForPosition(int position, bool layouting) {
    const int type = adapter->GetItemViewType(position);
    std::vector<ViewHolder*>& pool = PoolOf(type);
    ViewHolder* holder = nullptr;
    if (!pool.empty()) {
        holder = pool.back();
        pool.pop_back();
        // A spare from a recent layout pass may still be queued for hiding. Unless it leaves that
        // queue, FinishHiding would deactivate it while it shows an entry.
        const auto hidden = std::find(mViewHoldersToHide.begin(), mViewHoldersToHide.end(), holder);
        if (hidden != mViewHoldersToHide.end()) mViewHoldersToHide.erase(hidden);
    } else {
        // mHolders owns the new view; the pools and the active list merely point to it.
        mHolders.push_back(adapter->CreateViewHolder(*content, type));
        holder = mHolders.back().get();
    }
    adapter->BindViewHolder(*holder, position, layouting);
    return *holder;
}

void Recycler::Recycle(ViewHolder& holder, bool layouting) {
    std::vector<ViewHolder*>& pool = PoolOf(holder.mItemViewType);
    // A holder listed twice would be handed out for two positions at once.
    if (std::find(pool.begin(), pool.end(), &holder) != pool.end())
        throw std::logic_error("this view holder already exist");
    holder.mPosition = -1;
    if (!layouting) {
        holder.mView->Transform().localScale = {1.0f, 1.0f};
        holder.mView->SetActive(false);
    }
    pool.push_back(&holder);
    // Still active at this point; HideLayoutViews moves it away and FinishHiding deactivates it,
    // unless it is taken again first.
    if (layouting) mViewHoldersToHide.push_back(&holder);
}

void Recycler::ResizeRects(int count) {
    mChildrenRects.resize(static_cast<std::size_t>(std::max(0, count)));
}

ViewHolder* Recycler::ActiveHolder(int position) const {
    for (const auto& [pos, holder] : mActiveViewHolders) {
        if (pos == position) return holder;
    }
    return nullptr;
}

// Returning early leaves start, end, the shown views and adapterDataChanged as they were.
void Recycler::Fill(const engine::LayoutRect& viewport, bool vertical, int& start, int& end) {
    if (!adapter || !layoutManager || !layoutManager->CanScroll(vertical)) return;
    const bool inversed = vertical ? layoutManager->InversedY() : layoutManager->InversedX();
    // An entry that only touches the viewport's leading edge counts as before it: with a strict test the
    // range would start at it and end there at once, showing nothing.
    const auto before = [&](const engine::LayoutRect& r) {
        if (vertical) return inversed ? r.y >= viewport.y + viewport.height : r.y + r.height <= viewport.y;
        return inversed ? r.x >= viewport.x + viewport.width : r.x + r.width <= viewport.x;
    };
    // The binary search needs all entries before the viewport to come first in the list. With
    // entries 100 high and a viewport from 250 to 550, entries 0 and 1 end by 200 and count as
    // before, so start is 2; entry 5 begins at 500 and entry 6 at 600, so end is 6.
    const auto first = std::partition_point(mChildrenRects.begin(), mChildrenRects.end(), before);
    start = static_cast<int>(first - mChildrenRects.begin());
    end = start;
    while (end < static_cast<int>(mChildrenRects.size()) &&
           Overlaps(mChildrenRects[static_cast<std::size_t>(end)], viewport))
        ++end;

    // Halves round to even, so 2.5 keeps two views on each side.
    const int margin = std::max(
        0, static_cast<int>(std::nearbyint(static_cast<float>(end - start) * extentItemCountRatio * 0.5f)));
    // The margin spares views already shown from being recycled; it creates none. A range of 4
    // with a ratio of 0.5 gives a margin of 1.
    for (std::size_t i = 0; i < mActiveViewHolders.size();) {
        // Copied, not referenced, because the slot is overwritten before holder is recycled.
        const auto [position, holder] = mActiveViewHolders[i];
        const bool keep = !adapterDataChanged && position >= start - margin && position < end + margin &&
                          holder->mItemViewType == adapter->GetItemViewType(position);
        if (keep) {
            ++i;
            continue;
        }
        // Fills the gap with the last element, and i stays put so that the moved element is
        // checked next.
        mActiveViewHolders[i] = mActiveViewHolders.back();
        mActiveViewHolders.pop_back();
        Recycle(*holder, false);
    }
    adapterDataChanged = false;

    // Runs after the recycling above, so views that just left the range can serve the positions
    // entering it.
    for (int position = start; position < end; ++position) {
        if (ActiveHolder(position)) continue;
        ViewHolder& holder = GetViewForPosition(position, false);
        mActiveViewHolders.emplace_back(position, &holder);
        const engine::LayoutRect& rect = mChildrenRects[static_cast<std::size_t>(position)];
        const engine::Vec2 size = holder.mView->Transform().Size();
        // Keeps the view's own size when it rounds to no difference: 99.7 against 100 stays 99.7,
        // while 99.4 becomes 100.
        const float width = std::lround(size.x - rect.width) != 0 ? rect.width : size.x;
        const float height = std::lround(size.y - rect.height) != 0 ? rect.height : size.y;
        engine::PlaceInParent(*holder.mView, {rect.x, rect.y, width, height});
    }
}

void Recycler::HideLayoutViews() {
    for (ViewHolder* holder : mViewHoldersToHide) holder->mView->Transform().localPosition = {PARKED, PARKED};
}

// Works on what is left in the queue; views taken again since the layout pass have been removed
// from it.
void Recycler::FinishHiding() {
    for (ViewHolder* holder : mViewHoldersToHide) holder->mView->SetActive(false);
    mViewHoldersToHide.clear();
}

}  // namespace rebound
