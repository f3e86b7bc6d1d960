/*
 * Reads a list of item casts from text, cutting it at each ';' and each piece at its first '@'.
 * One bad piece rejects the whole list.
 */
#include "app/commands/ItemUses.h"

#include <charconv>
#include <string_view>

namespace rebound {
namespace {

// The digits must fill the text and give at least 1, so "0", "-3" and "2@3" are refused.
std::optional<int> ParsePositive(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < 1) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::vector<ItemUse>> ParseItemUses(const std::string& text) {
    std::vector<ItemUse> uses;
    std::string_view rest = text;
    while (true) {
        const std::size_t end = rest.find(';');
        const std::string_view use = rest.substr(0, end);
        const std::size_t at = use.find('@');
        if (at == std::string_view::npos) return std::nullopt;
        const std::optional<int> id = ParsePositive(use.substr(0, at));
        const std::optional<int> round = ParsePositive(use.substr(at + 1));
        if (!id || !round) return std::nullopt;
        uses.push_back({*id, *round});
        // For "5@2;7@3" the first pass stores {5, 2} and leaves "7@3"; the second finds no ';' and
        // stops here. A trailing ';' leaves an empty piece, which fails for want of an '@'.
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return uses;
}

}  // namespace rebound
