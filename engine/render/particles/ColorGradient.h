#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>

#include "engine/core/Color.h"

namespace engine {

/// A colour that changes over a span from 0 to 1 through up to four keys, mixed linearly between them.
/// It holds its keys in place, so evaluating and copying it never allocate.
class ColorGradient {
public:
    struct Key {
        float time;
        Color color;
    };
    static constexpr std::size_t MAX_KEYS = 4;

    /// White fading to nothing.
    ColorGradient();
    /// Keys in ascending time; throws std::logic_error for none, more than MAX_KEYS or keys out of order.
    ColorGradient(std::initializer_list<Key> keys);

    /// The colour at t: the first key's before it, the last key's after it.
    Color Evaluate(float t) const;

private:
    std::array<Key, MAX_KEYS> mKeys{};
    std::size_t mCount = 0;
};

}  // namespace engine
