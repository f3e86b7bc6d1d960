/*
 * Parses hexadecimal colour text by stripping the prefix, checking the length and converting the
 * digits in one step.
 */
#include "board/ColorUtil.h"

#include <charconv>
#include <cstdint>

namespace rebound {

engine::Color ColorUtil::HexToColor(std::string_view text) {
    if (!text.empty() && text.front() == '#') {
        text.remove_prefix(1);
    } else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
    }
    if (text.size() != 6 && text.size() != 8) return {0, 0, 0, 0};
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, 16);
    // from_chars stops at the first character that is no hex digit, so "12G456" leaves ptr short
    // of end.
    if (ec != std::errc() || ptr != end) return {0, 0, 0, 0};
    if (text.size() == 6) return engine::Color::Rgb(value);
    // "80FF0000" splits into alpha 80 and colour FF0000.
    return engine::Color::Rgb(value & 0xFFFFFFu, static_cast<std::uint8_t>(value >> 24));
}

}  // namespace rebound
