/*
 * Deals a shared budget out brick by brick, so a high number lowers the average behind the later
 * draws.
 */
#include "board/generation/OneShotNumbers.h"

#include "board/generation/MathUtil.h"

namespace rebound {

std::vector<int> OneShotNumbers::Draw(int brickCount) {
    std::vector<int> numbers;
    if (brickCount <= 0) return numbers;
    numbers.reserve(static_cast<std::size_t>(brickCount));
    int budget = BUDGET_PER_BRICK * brickCount;
    for (int left = brickCount; left > 0; --left) {
        const int average = budget / left;
        // A drained budget, even below zero, still gives LEAST: average 3 makes 9, under 10.
        int v = 3 * average <= LEAST ? LEAST : MathUtil::RandomRangeInclusive(LEAST, 3 * average);
        if (v >= HIGH_FROM) v = HIGH;
        budget -= v;
        numbers.push_back(v);
    }
    return numbers;
}

}  // namespace rebound
