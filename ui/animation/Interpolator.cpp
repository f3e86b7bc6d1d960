/*
 * Turns an easing string into a curve and evaluates it. Get looks the string up in a static cache
 * and on a miss calls Build, which splits it at the first blank into a name and a number.
 * Interpolate then applies the stored kind and number to the progress t.
 */
#include "ui/animation/Interpolator.h"

#include <charconv>
#include <cmath>
#include <map>
#include <string>

namespace rebound {
namespace {

// 2π rounded to a float, as the files were tuned with it.
constexpr float TWO_PI = 6.2831855f;

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

float ReadNumber(std::string_view text) {
    text = TrimBlanks(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Text left over after the number also gives 0, so "2x" is not read as 2.
    return error == std::errc() && end == text.data() + text.size() ? value : 0.0f;
}

Interpolator Build(std::string_view easing) {
    const std::size_t blank = easing.find(' ');
    const std::string_view name = easing.substr(0, blank);
    const float number = blank == std::string_view::npos ? 0.0f : ReadNumber(easing.substr(blank + 1));
    using Kind = Interpolator::Kind;
    if (name == "linear") return {Kind::Linear, number};
    if (name == "sin") return {Kind::Sin, number};
    if (name == "ease-in") return {Kind::EaseIn, number};
    if (name == "ease-out") return {Kind::EaseOut, number};
    if (name == "ease-in-out") return {Kind::EaseInOut, number};
    // A number given with an unknown name is dropped: "bounce 3" becomes ease-in-out with power 2.
    return {Kind::EaseInOut, 2.0f};
}

}  // namespace

float Interpolator::Interpolate(float t) const {
    switch (mKind) {
        case Kind::Linear:
            return t;
        case Kind::Sin:
            // With number 1 this is one full wave: 1 at t = 0.25 and about 0, not 1, at t = 1.
            return std::sin(t * TWO_PI * mNumber);
        case Kind::EaseIn:
            return std::pow(t, mNumber);
        case Kind::EaseOut:
            return 1.0f - std::pow(1.0f - t, mNumber);
        case Kind::EaseInOut: {
            // Each half is eased on its own, and they meet at 0.5. With power 2, t = 0.25 gives
            // 0.25 / 2 = 0.125 and t = 0.75 gives (2 - 0.25) / 2 = 0.875.
            const float u = 2.0f * t;
            if (u <= 1.0f) return std::pow(u, mNumber) / 2.0f;
            return (2.0f - std::pow(2.0f - u, mNumber)) / 2.0f;
        }
    }
    return t;
}

const Interpolator& InterpolatorFactory::Get(std::string_view easing) {
    // Node-based, so references handed out stay valid as the cache grows.
    static std::map<std::string, Interpolator, std::less<>> sInterpolators;
    if (auto it = sInterpolators.find(easing); it != sInterpolators.end()) return it->second;
    // The key is the text as given, so "linear" and "linear 1" are two entries for the same curve.
    return sInterpolators.emplace(std::string(easing), Build(easing)).first->second;
}

}  // namespace rebound
