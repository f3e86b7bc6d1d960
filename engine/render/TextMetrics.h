#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Vec2.h"

namespace engine {

/// The size a label needs to show text unclipped at fontSize (local units), as the renderer lays it
/// out: the widest line by the height of all lines, lines broken only at '\n'. None when the font cannot
/// be opened (logged once by the font loader).
std::optional<Vec2> PreferredTextSize(std::string_view text, int fontSize, bool bold);

}  // namespace engine
