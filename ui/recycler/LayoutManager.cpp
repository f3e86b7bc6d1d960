/*
 * Holds the helpers that concrete layout managers share for counting entries, storing their
 * rectangles and ending a pass.
 */
#include "ui/recycler/LayoutManager.h"

#include "ui/recycler/Adapter.h"
#include "ui/recycler/Recycler.h"
#include "ui/recycler/RecyclerView.h"

namespace rebound {

int LayoutManager::EntryCount() const {
    return adapter ? adapter->GetItemCount() : static_cast<int>(RectChildren().size());
}

// Writes one axis and leaves the other as it was, so two calls complete a rectangle. ResizeRects
// must already have made room for position.
void LayoutManager::Record(int position, int axis, float pos, float size) {
    engine::LayoutRect& rect = recycler->mChildrenRects[static_cast<std::size_t>(position)];
    if (axis == engine::kHorizontal) {
        rect.x = pos;
        rect.width = size;
    } else {
        rect.y = pos;
        rect.height = size;
    }
}

void LayoutManager::OnLayoutEnd() {
    if (recyclerView) recyclerView->OnLayoutEnd();
}

}  // namespace rebound
