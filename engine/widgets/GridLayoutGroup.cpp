/*
 * Feeds the grid arithmetic with the group's arranged children and own size, and writes the
 * resulting cells into the children's rectangles. The vertical steps read the own width, so they
 * count on the horizontal steps, and any width fitting, having run before.
 */
#include "engine/widgets/GridLayoutGroup.h"

#include "engine/core/Node.h"
#include "engine/widgets/LayoutElement.h"

namespace engine {

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    SetLayoutInputForAxis(GridInputHorizontal(grid, static_cast<int>(RectChildren().size()), padding),
                          kHorizontal);
}

// Widths settle first: every cell is the cell size, wherever the vertical step puts it.
void GridLayoutGroup::SetLayoutHorizontal() {
    // Position 0 is provisional: SetLayoutVertical overwrites x along with y.
    for (Node* child : RectChildren()) PlaceAlongAxis(*child, kHorizontal, 0.0f, grid.cellSize.x);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    SetLayoutInputForAxis(
        GridInputVertical(grid, static_cast<int>(RectChildren().size()), padding, OwnSize(kHorizontal)),
        kVertical);
}

void GridLayoutGroup::SetLayoutVertical() {
    // One list serves both the count and the placing, so child i gets cell i.
    const std::vector<Node*> children = RectChildren();
    const std::vector<LayoutRect> cells =
        GridCells(grid, static_cast<int>(children.size()), {OwnSize(kHorizontal), OwnSize(kVertical)},
                  padding, childAlignment);
    for (std::size_t i = 0; i < children.size(); ++i) PlaceInParent(*children[i], cells[i]);
}

}  // namespace engine
