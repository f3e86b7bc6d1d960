#pragma once

#include <string>
#include <string_view>

namespace rebound {

/// Breaks text into lines that fit width at fontSize, measured with the font: at spaces, keeping the
/// breaks already in it; a word wider than the line keeps a line of its own. The text comes back as it
/// was when the font cannot be measured.
std::string WrapText(std::string_view text, int fontSize, bool bold, float width);

}  // namespace rebound
