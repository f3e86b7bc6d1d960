#pragma once

#include <cstddef>
#include <span>
#include <utility>

#include "engine/core/Random.h"

namespace rebound {

/// Weighted and uniform draws on the engine's generator, shared by the board generators.
class MathUtil {
public:
    MathUtil() = delete;

    /// Draws r from 0 to the sum − 1 and returns the first index whose running weight exceeds r; 0 for an
    /// empty table or one without positive weight.
    static int RandomIndex(std::span<const int> probabilities);
    /// A draw from 0 to 99 is below percent.
    static bool RandomBool(int percent);
    /// Both ends included.
    static int RandomRangeInclusive(int min, int max) { return engine::Random::Range(min, max); }
    /// Fisher–Yates from the last element down: element i swaps with a uniform draw from 0 to i.
    template <typename T>
    static void RandomShuffle(std::span<T> array) {
        for (std::size_t i = array.size(); i-- > 1;) {
            const auto j = static_cast<std::size_t>(RandomRangeInclusive(0, static_cast<int>(i)));
            std::swap(array[i], array[j]);
        }
    }
};

}  // namespace rebound
