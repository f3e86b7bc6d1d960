#pragma once

#include <nlohmann/json_fwd.hpp>

#include <vector>

#include "content/SheetLoad.h"

namespace rebound {

/// The cell faults of a level layout sheet's "excel" lines, as the board reads them with cols columns:
/// a line that is not an object, a cell that is neither text nor an integer, a type or count that is not a
/// decimal integer, a negative type or count, and type 18, the end marker, which has no brick. Types above
/// 18 are gear bricks and fine; fields after the count are ignored, as the board ignores them.
std::vector<SheetProblem> CheckLayoutLines(const nlohmann::json& lines, int cols);

}  // namespace rebound
