#pragma once

#include <cstdint>
#include <string_view>

namespace rebound {

/// Eases the progress through one key segment: 0 at the segment's first key, 1 at its last.
class Interpolator {
public:
    enum class Kind : std::uint8_t { Linear, Sin, EaseIn, EaseOut, EaseInOut };

    constexpr Interpolator(Kind kind, float number) : mKind(kind), mNumber(number) {}

    float Interpolate(float t) const;

    Kind GetKind() const { return mKind; }
    /// The power of the eases, the periods of "sin"; unused by "linear".
    float Number() const { return mNumber; }

private:
    Kind mKind;
    float mNumber;
};

/// Interpolators by easing string: a name ("linear", "sin", "ease-in", "ease-out", "ease-in-out"), then
/// optionally a blank and a number. An empty or unknown name gives DEFAULT; a missing or unreadable number is
/// 0, so "ease-in" alone jumps to 1 at once.
class InterpolatorFactory {
public:
    InterpolatorFactory() = delete;

    static constexpr std::string_view DEFAULT = "ease-in-out 2";

    /// Built once per distinct string; the reference stays valid for the life of the process.
    static const Interpolator& Get(std::string_view easing);
};

}  // namespace rebound
