/*
 * Turns uniform draws from the engine's generator into weighted picks and percent chances.
 */
#include "board/generation/MathUtil.h"

#include <numeric>

namespace rebound {

int MathUtil::RandomIndex(std::span<const int> probabilities) {
    const int sum = std::accumulate(probabilities.begin(), probabilities.end(), 0);
    if (sum <= 0) return 0;
    const int r = engine::Random::Range(0, sum - 1);
    int running = 0;
    for (std::size_t i = 0; i < probabilities.size(); ++i) {
        running += probabilities[i];
        // Weights 10, 0, 10: r from 0 to 9 gives index 0, 10 to 19 gives index 2.
        if (running > r) return static_cast<int>(i);
    }
    return static_cast<int>(probabilities.size()) - 1;
}

bool MathUtil::RandomBool(int percent) {
    return engine::Random::Range(0, 99) < percent;
}

}  // namespace rebound
