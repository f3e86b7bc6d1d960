/*
 * Measures the entries on one axis, then either reports the content's size or computes each
 * entry's extent on that axis. With an adapter the extents go to the recycler's rectangles, and
 * views are placed later by Recycler::Fill; without one the real children are placed directly.
 */
#include "ui/recycler/LinearLayoutManager.h"

#include "engine/core/Node.h"
#include "engine/widgets/LayoutElement.h"
#include "ui/recycler/LayoutManagerVisit.h"

namespace rebound {

// mEntries ends up in position order with one element per entry, which lets Place match results to
// positions by index.
void LinearLayoutManager::Measure(int axis) {
    const int count = EntryCount();
    mEntries.clear();
    if (!adapter) {
        for (const engine::Node* child : RectChildren())
            mEntries.push_back(engine::stack::EntryOf(*child, axis, Controlled(axis), Expand(axis)));
        return;
    }
    for (int position = 0; position < count; ++position) {
        VisitEntry(position, [&](engine::Node& view) {
            mEntries.push_back(engine::stack::EntryOf(view, axis, Controlled(axis), Expand(axis)));
        });
    }
}

void LinearLayoutManager::CalculateInput(int axis) {
    Measure(axis);
    SetLayoutInputForAxis(engine::stack::Input(mEntries, padding.Sum(axis), m_Spacing, Along(axis)), axis);
}

void LinearLayoutManager::Place(int axis) {
    // Measured again because mEntries is shared by both axes and may hold the other one.
    Measure(axis);
    mPlaced.assign(mEntries.size(), {});
    if (Along(axis)) {
        engine::stack::PlaceAlong(mEntries, LayoutInput(axis), OwnSize(axis), padding, childAlignment, axis,
                                  Controlled(axis), m_Spacing, mPlaced);
    } else {
        engine::stack::PlaceAcross(mEntries, OwnSize(axis), padding, childAlignment, axis, Controlled(axis),
                                   mPlaced);
    }
    if (!adapter) {
        const std::vector<engine::Node*> children = RectChildren();
        for (std::size_t i = 0; i < children.size(); ++i)
            engine::PlaceAlongAxis(*children[i], axis, mPlaced[i].pos, mPlaced[i].size);
        return;
    }
    // Runs once per axis; with an unchanged count the resize keeps the x and width stored by the
    // horizontal step.
    recycler->ResizeRects(static_cast<int>(mPlaced.size()));
    for (std::size_t i = 0; i < mPlaced.size(); ++i)
        Record(static_cast<int>(i), axis, mPlaced[i].pos, mPlaced[i].size);
}

void LinearLayoutManager::SetLayoutVertical() {
    Place(engine::kVertical);
    // Ends the pass here because the rectangles lack y and height until the vertical placement is
    // done.
    OnLayoutEnd();
}

}  // namespace rebound
