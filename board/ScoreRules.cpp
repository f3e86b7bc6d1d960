/*
 * Turns points and stars into star ratings and gem payouts with plain arithmetic. It keeps no
 * state, so the caller passes in the stored values and stores what comes back.
 */
#include "board/ScoreRules.h"

#include <limits>

namespace rebound {

int ScoreRules::LevelStars(int score, int maxScore) {
    const double ratio =
        maxScore != 0 ? static_cast<double>(score) / maxScore : std::numeric_limits<double>::infinity();
    if (ratio >= 1.0) return 3;
    if (ratio >= 0.6) return 2;
    return ratio >= 0.0 ? 1 : 0;
}

ScoreRules::OneShotTotal ScoreRules::AddToOneShotTotal(int storedTotal, int oldScore, int newScore) {
    // The stored total already holds this game's points so far; take them out and put the new score in.
    const long long next = static_cast<long long>(storedTotal) - oldScore + newScore;
    OneShotTotal result;
    if (storedTotal < ONE_SHOT_FIRST_THRESHOLD && next >= ONE_SHOT_FIRST_THRESHOLD) {
        result.gems = FIRST_GEMS;
    } else if (storedTotal < ONE_SHOT_TOTAL_MODULO && next > ONE_SHOT_TOTAL_MODULO - 1) {
        result.gems = SECOND_GEMS;
    }
    // A correction can make next negative, and % keeps the sign; adding the modulus brings -30 to
    // 99970.
    result.total =
        static_cast<int>(((next % ONE_SHOT_TOTAL_MODULO) + ONE_SHOT_TOTAL_MODULO) % ONE_SHOT_TOTAL_MODULO);
    return result;
}

int ScoreRules::StarCycleGems(int recordedStars, int gain, int starInterval) {
    if (starInterval <= 0) return 0;
    // Finished cycles drop out: 65 recorded stars with an interval of 60 leave 5, and a gain of 25
    // then lifts the share from 0.08 to 0.5, which pays 50.
    const int r = recordedStars % starInterval;
    const double before = static_cast<double>(r) / starInterval;
    const double after = static_cast<double>(r + gain) / starInterval;
    if (before < 0.5 && after >= 0.5) return FIRST_GEMS;
    if (before < 1.0 && after >= 1.0) return SECOND_GEMS;
    return 0;
}

}  // namespace rebound
