/*
 * Turns values from animation files into floats. Strings go to AnimationNumberText, which tries
 * the s-f form, then a percentage, then a plain decimal, with Decimal reading each numeric piece.
 * An unreadable piece makes the whole result empty rather than 0, so a caller can tell it from a
 * real zero.
 */
#include "ui/animation/AnimationNumber.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace rebound {
namespace {

// s-f times count seconds of 24 frames, the rate the files are written at.
constexpr float FRAMES_PER_SECOND_OF_TIME = 24.0f;

std::string_view Trim(std::string_view s) {
    constexpr std::string_view blanks = " \t\r\n";
    const std::size_t first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

std::optional<float> Decimal(std::string_view text) {
    text = Trim(text);
    // from_chars takes no leading '+', which hand-written files do use.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12px" parses as 12 but stops early, and so is refused.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<float> AnimationNumberText(std::string_view text) {
    text = Trim(text);
    // Only a wholly blank string counts as 0; a blank piece, as in "5-", is refused by Decimal.
    if (text.empty()) return 0.0f;
    const std::size_t dash = text.find('-');
    // A dash at position 0 is a sign, which the trimming above makes reliable. A later first dash
    // splits the text: "2-6" gives 2 * 24 + 6 = 54, and "1e-3" fails because its piece "1e" is no
    // decimal.
    if (dash != std::string_view::npos && dash > 0) {
        const std::optional<float> seconds = Decimal(text.substr(0, dash));
        const std::optional<float> frames = Decimal(text.substr(dash + 1));
        if (!seconds || !frames) return std::nullopt;
        return *seconds * FRAMES_PER_SECOND_OF_TIME + *frames;
    }
    if (text.back() == '%') {
        const std::optional<float> percent = Decimal(text.substr(0, text.size() - 1));
        if (!percent) return std::nullopt;
        return *percent / 100.0f;
    }
    return Decimal(text);
}

std::optional<float> AnimationNumber(const nlohmann::json& value) {
    if (value.is_number()) {
        // A double beyond float's range has no float to become; the file holds no usable number.
        const double number = value.get<double>();
        if (std::abs(number) > std::numeric_limits<float>::max()) return std::nullopt;
        return static_cast<float>(number);
    }
    if (value.is_string()) return AnimationNumberText(value.get_ref<const std::string&>());
    return std::nullopt;
}

}  // namespace rebound
