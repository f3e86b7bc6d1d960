#pragma once

#include <nlohmann/json_fwd.hpp>

#include <vector>

#include "content/SheetLoad.h"

namespace rebound {

/// What checking a level layout sheet found.
struct LayoutCheck {
    std::vector<SheetProblem> problems;
    /// The bricks the win waits for: numbered bricks given a number of 1 or more.
    int clearTargets = 0;
};

/// The faults of a level layout sheet's "excel" lines, as the board reads them with cols columns: a line
/// that is not an object, a key that is not a column number "1".."cols" in plain decimal, a cell that is
/// neither text nor an integer, a type or count that is not a decimal integer, a negative type or count, a
/// type that names no brick (18 is the end marker; 19 is an open gear; anything above would silently
/// become a gear), a numbered brick without a number, a number above MAX_BRICK_NUMBER, more than
/// MAX_LAYOUT_LINES lines, and an iron brick on the bottom line, which can never be cleared and would
/// stand on the launch line. Fields after the count are ignored, as the board ignores them.
LayoutCheck CheckLayoutLines(const nlohmann::json& lines, int cols);

/// The largest brick number a layout may give: three digits fit a brick's label.
inline constexpr int MAX_BRICK_NUMBER = 999;
/// The most lines a layout may have. Hidden lines enter the board one move-down at a time, so a taller
/// level could not be played through with any sensible ball count.
inline constexpr int MAX_LAYOUT_LINES = 64;

}  // namespace rebound
