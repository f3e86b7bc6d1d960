#pragma once

#include <string_view>

#include "engine/core/Color.h"

namespace rebound {

class ColorUtil {
public:
    /// Colour from hexadecimal text: AARRGGBB, or RRGGBB with alpha FF, after an optional "#" or "0x";
    /// all zero (transparent black) when the text does not parse.
    static engine::Color HexToColor(std::string_view text);
};

}  // namespace rebound
