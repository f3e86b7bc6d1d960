#pragma once

#include <string_view>

namespace rebound {

/// The Classic mode's long-run reward: every round played counts on a stored counter of 300 rounds, which
/// pays gems half-way round and at its end.
class ClassicRoundReward {
public:
    ClassicRoundReward() = delete;

    static constexpr std::string_view KEY = "GD_TOTAL_CLASSIC_ROUND";
    static constexpr int CYCLE = 300;

    /// Counts a finished round: adds and returns the gems it earns (50, 100 or 0).
    static int OnRoundEnd();
};

}  // namespace rebound
