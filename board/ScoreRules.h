#pragma once

namespace rebound {

/// The numbers of scoring: stars from points, the gems of the one-shot running total and of the star
/// cycle. Pure rules; the board applies them (Score.cpp).
class ScoreRules {
public:
    ScoreRules() = delete;

    /// Points of a cleared brick before the round's multiplier.
    static constexpr int BRICK_SCORE = 10;
    static constexpr int STAR_INTERVAL = 60;
    /// The one-shot total is kept modulo this and pays at its half and at its end.
    static constexpr int ONE_SHOT_TOTAL_MODULO = 100000;
    static constexpr int ONE_SHOT_FIRST_THRESHOLD = 50000;
    static constexpr int FIRST_GEMS = 50;
    static constexpr int SECOND_GEMS = 100;

    /// 3 at the level's score or above, 2 from 60 % of it, 1 from 0; a level without a score gives 3.
    static int LevelStars(int score, int maxScore);

    struct OneShotTotal {
        int gems = 0;
        /// The total to store, already modulo ONE_SHOT_TOTAL_MODULO.
        int total = 0;
    };
    /// The stored total after this game's score went from oldScore to newScore, and what that pays.
    static OneShotTotal AddToOneShotTotal(int storedTotal, int oldScore, int newScore);

    /// Gems paid when a win changes the record's star sum by gain: 50 for passing the middle of a cycle
    /// of starInterval stars, 100 for filling it, else 0.
    static int StarCycleGems(int recordedStars, int gain, int starInterval);
};

}  // namespace rebound
