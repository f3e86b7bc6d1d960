/*
 * Sizes and places grid entries by handing the manager's settings, gathered in Plan, to the
 * engine's grid functions. The horizontal steps come first, because the vertical input is computed
 * from the width they settle. SetLayoutVertical then computes whole cells, stores them as the
 * recycler's entry rectangles and ends the pass.
 */
#include "ui/recycler/GridLayoutManager.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/widgets/LayoutElement.h"
#include "ui/recycler/LayoutManagerVisit.h"

namespace rebound {
namespace {

const char* AxisName(GridLayoutManager::Axis axis) {
    return axis == GridLayoutManager::Axis::Horizontal ? "Horizontal" : "Vertical";
}

const char* ConstraintName(GridLayoutManager::Constraint constraint) {
    switch (constraint) {
        case GridLayoutManager::Constraint::Flexible:
            return "Flexible";
        case GridLayoutManager::Constraint::FixedColumnCount:
            return "FixedColumnCount";
        case GridLayoutManager::Constraint::FixedRowCount:
            return "FixedRowCount";
    }
    return "";
}

}  // namespace

// Built anew for each step, so a changed setting takes effect at the next step without any cache
// to refresh.
engine::GridPlan GridLayoutManager::Plan() const {
    engine::GridPlan plan;
    plan.startCorner = m_StartCorner;
    plan.startAxis = m_StartAxis;
    plan.cellSize = m_CellSize;
    plan.spacing = m_Spacing;
    plan.constraint = m_Constraint;
    plan.constraintCount = m_ConstraintCount;
    plan.zigZag = m_ZigZag;
    return plan;
}

// Recycler::Fill searches the rectangles as a sequence ordered along the scrolling axis. With
// three fixed columns filled row by row, positions 0 to 2 share a row and 3 to 5 the next, which
// gives that order for vertical scrolling.
bool GridLayoutManager::CanScroll(bool vertical) const {
    const bool fits = vertical
                          ? m_StartAxis == Axis::Horizontal && m_Constraint == Constraint::FixedColumnCount
                          : m_StartAxis == Axis::Vertical && m_Constraint == Constraint::FixedRowCount;
    if (!fits) {
        // Fill asks at every refresh, so an unsuitable set-up logs this repeatedly.
        engine::Log::Warning(
            "GridLayoutManager.CanScroll: vertical={} startAxis={}(Should be {}) constraint={}(Should be {})",
            vertical ? "True" : "False", AxisName(m_StartAxis), vertical ? "Horizontal" : "Vertical",
            ConstraintName(m_Constraint), vertical ? "FixedColumnCount" : "FixedRowCount");
    }
    return fits;
}

void GridLayoutManager::CalculateLayoutInputHorizontal() {
    SetLayoutInputForAxis(engine::GridInputHorizontal(Plan(), EntryCount(), padding), engine::kHorizontal);
}

// Gives each view its cell size, anchored to the parent's top-left corner; positions wait for
// SetLayoutVertical. Real children, used when there is no adapter, are sized there too.
void GridLayoutManager::SetLayoutHorizontal() {
    if (!adapter) return;
    const int count = EntryCount();
    for (int position = 0; position < count; ++position) {
        VisitEntry(position, [this](engine::Node& view) {
            engine::RectTransform& t = view.Transform();
            t.anchorMin = t.anchorMax = {0.0f, 1.0f};
            t.sizeDelta = m_CellSize;
        });
    }
}

void GridLayoutManager::CalculateLayoutInputVertical() {
    SetLayoutInputForAxis(
        engine::GridInputVertical(Plan(), EntryCount(), padding, OwnSize(engine::kHorizontal)),
        engine::kVertical);
}

void GridLayoutManager::SetLayoutVertical() {
    const int count = EntryCount();
    const std::vector<engine::LayoutRect> cells =
        engine::GridCells(Plan(), count, GetNode().Transform().Size(), padding, childAlignment);
    if (adapter) {
        // Must precede the loop, which writes by index and needs one rectangle per position.
        recycler->ResizeRects(count);
        for (int position = 0; position < count; ++position) {
            const engine::LayoutRect& cell = cells[static_cast<std::size_t>(position)];
            VisitEntry(position, [&cell](engine::Node& view) { engine::PlaceInParent(view, cell); });
            recycler->mChildrenRects[static_cast<std::size_t>(position)] = cell;
        }
    } else {
        // Without an adapter EntryCount counts these same children, so cells has one rectangle for
        // each.
        const std::vector<engine::Node*> children = RectChildren();
        for (std::size_t i = 0; i < children.size(); ++i) engine::PlaceInParent(*children[i], cells[i]);
    }
    OnLayoutEnd();
}

}  // namespace rebound
