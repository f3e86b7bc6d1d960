/*
 * Holds a short run of timed colours in a fixed array and blends between neighbours. The
 * constructor enforces the count and order that Evaluate relies on.
 */
#include "engine/render/particles/ColorGradient.h"

#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

// Rounds to nearest: 255 to 0 at 0.25 is 191.25, so 191. t must stay within 0..1 for the result to
// fit a byte.
std::uint8_t Mix(std::uint8_t a, std::uint8_t b, float t) {
    return static_cast<std::uint8_t>(std::lround(static_cast<float>(a) + (static_cast<float>(b) - a) * t));
}

}  // namespace

ColorGradient::ColorGradient()
    : ColorGradient({{0.0f, Color{255, 255, 255, 255}}, {1.0f, Color{255, 255, 255, 0}}}) {}

ColorGradient::ColorGradient(std::initializer_list<Key> keys) {
    if (keys.size() == 0 || keys.size() > MAX_KEYS)
        throw std::logic_error("ColorGradient: between 1 and 4 keys");
    for (const Key& key : keys) {
        // Equal times are allowed and make a hard step; exactly at that time the earlier key's
        // colour applies.
        if (mCount > 0 && key.time < mKeys[mCount - 1].time)
            throw std::logic_error("ColorGradient: keys out of order");
        mKeys[mCount++] = key;
    }
}

Color ColorGradient::Evaluate(float t) const {
    if (t <= mKeys[0].time) return mKeys[0].color;
    for (std::size_t i = 1; i < mCount; ++i) {
        const Key& to = mKeys[i];
        // Skipped keys lie before t, so the first one left ends the span containing it.
        if (t > to.time) continue;
        const Key& from = mKeys[i - 1];
        const float span = to.time - from.time;
        const float f = span > 0.0f ? (t - from.time) / span : 1.0f;
        return {Mix(from.color.r, to.color.r, f), Mix(from.color.g, to.color.g, f),
                Mix(from.color.b, to.color.b, f), Mix(from.color.a, to.color.a, f)};
    }
    return mKeys[mCount - 1].color;
}

}  // namespace engine
