#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace rebound {

/// A decimal integer with an optional sign and surrounding blanks, within int range; none for anything
/// else ("", "1.5", "12a"). Stricter than the board's cell reader, which reads those as 0: the tag list and
/// the validator must tell a real 0 from an unreadable field.
inline std::optional<int> ParseDecimal(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace rebound
