#pragma once

#include <vector>

namespace rebound {

/// The numbers of a one-shot maze's bricks, in the order the board places them: a budget of 20 points a
/// brick shared out by draws around the running average, from 10 up, anything of 45 or more raised to 50.
class OneShotNumbers {
public:
    static constexpr int BUDGET_PER_BRICK = 20;
    static constexpr int LEAST = 10;
    static constexpr int HIGH_FROM = 45;
    static constexpr int HIGH = 50;

    OneShotNumbers() = delete;
    static std::vector<int> Draw(int brickCount);
};

}  // namespace rebound
