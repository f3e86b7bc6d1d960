#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/widgets/LayoutTypes.h"

namespace engine {

/// A grid of fixed-size cells, as plain arithmetic so that real children (GridLayoutGroup) and virtual
/// entries (a recycled list's) are placed alike.
struct GridPlan {
    enum class Corner : std::uint8_t { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis : std::uint8_t { Horizontal = 0, Vertical = 1 };
    enum class Constraint : std::uint8_t { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    /// The cell of entry 0; lines start from this corner.
    Corner startCorner = Corner::UpperLeft;
    /// Horizontal fills rows first, Vertical columns first.
    Axis startAxis = Axis::Horizontal;
    Vec2 cellSize{100.0f, 100.0f};
    Vec2 spacing;
    Constraint constraint = Constraint::Flexible;
    /// The column count (FixedColumnCount) or row count (FixedRowCount).
    int constraintCount = 2;
    /// Every new line runs the other way, as a path snakes through the cells.
    bool zigZag = false;
};

/// What a grid of count cells asks for in width: minimum and preferred from the column counts the
/// constraint gives (Flexible: 1 column at least, ⌈√count⌉ preferred). Padding included.
AxisSizes GridInputHorizontal(const GridPlan& grid, int count, const Padding& padding);
/// What it asks for in height once it is ownWidth wide. Padding included.
AxisSizes GridInputVertical(const GridPlan& grid, int count, const Padding& padding, float ownWidth);
/// The cell of each of count entries inside a rectangle of ownSize, measured from its top-left corner.
std::vector<LayoutRect> GridCells(const GridPlan& grid, int count, Vec2 ownSize, const Padding& padding,
                                  ChildAlignment alignment);

}  // namespace engine
