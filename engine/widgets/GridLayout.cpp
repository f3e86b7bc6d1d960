/*
 * Turns a grid's settings and a number of entries into the sizes it asks for and the rectangles of
 * its cells, keeping no state between calls. Width is asked for first; height then follows from
 * the width really given, since a Flexible grid wraps at the columns that fit. GridCells places
 * the entries in the settled rectangle, so it needs the same count, padding and width as the
 * height step, or the rows will not match the height.
 */
#include "engine/widgets/GridLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {
namespace {

using Constraint = GridPlan::Constraint;

// Lines needed for count cells at perLine each; the small bias keeps an exact fit from rounding up.
int LinesFor(int count, int perLine) {
    // Zero per line gives 0 lines instead of a division by zero. 6 cells at 3 per line give
    // ceil(1.999) = 2 lines, 7 give 3.
    if (perLine <= 0) return 0;
    return static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(perLine) - 0.001f));
}

// Below lo wins over above hi, so an empty grid asks for no lines.
int ClampLowFirst(int v, int lo, int hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

// Cells of cell + spacing that fit into room; without limit when a cell takes no room.
int CellsThatFit(float room, float cell, float spacing) {
    if (cell + spacing <= 0.0f) return INT_MAX;
    // The last cell needs no gap after it, so one spacing is added to the room: 320 with cells of
    // 100 and gaps of 10 holds 330 / 110 = 3. At least 1 is returned, so callers can divide by the
    // result.
    return std::max(1, static_cast<int>(std::floor((room + spacing + 0.001f) / (cell + spacing))));
}

// Written without count + perLine - 1, which would overflow when perLine is the INT_MAX from
// CellsThatFit.
int CeilDiv(int count, int perLine) {
    return count / perLine + (count % perLine != 0 ? 1 : 0);
}

// Gaps lie between cells, so one is taken off: 3 cells of 100 with gaps of 10 take 320.
float Extent(int cells, float cell, float spacing) {
    return static_cast<float>(cells) * (cell + spacing) - spacing;
}

}  // namespace

AxisSizes GridInputHorizontal(const GridPlan& grid, int count, const Padding& padding) {
    int minColumns = 1;
    int preferredColumns = 1;
    switch (grid.constraint) {
        case Constraint::FixedColumnCount:
            minColumns = preferredColumns = grid.constraintCount;
            break;
        case Constraint::FixedRowCount:
            minColumns = preferredColumns = LinesFor(count, grid.constraintCount);
            break;
        case Constraint::Flexible:
            // 10 entries prefer 4 columns, while the minimum stays at 1.
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
            break;
    }
    return {padding.Horizontal() + Extent(minColumns, grid.cellSize.x, grid.spacing.x),
            padding.Horizontal() + Extent(preferredColumns, grid.cellSize.x, grid.spacing.x), 0.0f};
}

AxisSizes GridInputVertical(const GridPlan& grid, int count, const Padding& padding, float ownWidth) {
    int rows = 0;
    switch (grid.constraint) {
        case Constraint::FixedRowCount:
            rows = grid.constraintCount;
            break;
        case Constraint::FixedColumnCount:
            rows = LinesFor(count, grid.constraintCount);
            break;
        case Constraint::Flexible: {
            const int columns =
                CellsThatFit(ownWidth - padding.Horizontal(), grid.cellSize.x, grid.spacing.x);
            rows = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(columns)));
            break;
        }
    }
    const float height = padding.Vertical() + Extent(rows, grid.cellSize.y, grid.spacing.y);
    return {height, height, 0.0f};
}

std::vector<LayoutRect> GridCells(const GridPlan& grid, int count, Vec2 ownSize, const Padding& padding,
                                  ChildAlignment alignment) {
    if (count <= 0) return {};
    int columns = 0;
    int rows = 0;
    switch (grid.constraint) {
        case Constraint::FixedRowCount:
            rows = grid.constraintCount;
            columns = LinesFor(count, rows);
            break;
        case Constraint::FixedColumnCount:
            columns = grid.constraintCount;
            rows = LinesFor(count, columns);
            break;
        case Constraint::Flexible:
            columns = CellsThatFit(ownSize.x - padding.Horizontal(), grid.cellSize.x, grid.spacing.x);
            rows = CellsThatFit(ownSize.y - padding.Vertical(), grid.cellSize.y, grid.spacing.y);
            break;
    }
    const bool rowsFirst = grid.startAxis == GridPlan::Axis::Horizontal;
    // At least 1, because the line arithmetic below divides by it.
    const int perLine = std::max(1, rowsFirst ? columns : rows);
    int actualColumns = 0;
    int actualRows = 0;
    // Alignment works on the block in use, not on the lines that would fit: 4 entries filling
    // columns first under 3 fixed columns make 2 rows, so they take 2 columns.
    if (rowsFirst) {
        actualColumns = ClampLowFirst(columns, 1, count);
        actualRows = ClampLowFirst(rows, 1, CeilDiv(count, perLine));
    } else {
        actualRows = ClampLowFirst(rows, 1, count);
        actualColumns = ClampLowFirst(columns, 1, CeilDiv(count, perLine));
    }
    const float startX = StartOffset(ownSize.x, padding, alignment, kHorizontal,
                                     Extent(actualColumns, grid.cellSize.x, grid.spacing.x));
    const float startY = StartOffset(ownSize.y, padding, alignment, kVertical,
                                     Extent(actualRows, grid.cellSize.y, grid.spacing.y));
    // An odd corner number means right, 2 or more means lower: LowerLeft = 2 flips y alone.
    const int corner = static_cast<int>(grid.startCorner);
    bool flipX = corner % 2 == 1;
    bool flipY = corner / 2 == 1;

    std::vector<LayoutRect> cells(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // With 3 per line from UpperLeft, entries 3, 4 and 5 land in columns 2, 1 and 0.
        if (grid.zigZag && i > 0 && i % perLine == 0)
            (rowsFirst ? flipX : flipY) = !(rowsFirst ? flipX : flipY);
        int column = rowsFirst ? i % perLine : i / perLine;
        int row = rowsFirst ? i / perLine : i % perLine;
        if (flipX) column = actualColumns - 1 - column;
        if (flipY) row = actualRows - 1 - row;
        cells[static_cast<std::size_t>(i)] = {
            startX + static_cast<float>(column) * (grid.cellSize.x + grid.spacing.x),
            startY + static_cast<float>(row) * (grid.cellSize.y + grid.spacing.y), grid.cellSize.x,
            grid.cellSize.y};
    }
    return cells;
}

}  // namespace engine
