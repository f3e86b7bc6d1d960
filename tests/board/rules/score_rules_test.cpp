/*
 * Checks the ScoreRules arithmetic through tables of inputs and expected results, with no board or
 * store set up. The rows sit on and next to the points where a result changes.
 */
#include <gtest/gtest.h>

#include "board/ScoreRules.h"

namespace rebound {
namespace {

// The lower bound belongs to the higher rating: 599 of 1000 is one star and 600 is two. Scores
// above the level score stay at three.
TEST(ScoreRules, StarsFromTheShareOfTheLevelScore) {
    struct Case {
        int score;
        int maxScore;
        int stars;
    };
    const Case cases[] = {
        {0, 1000, 1},
        {599, 1000, 1},
        {600, 1000, 2},
        {999, 1000, 2},
        {1000, 1000, 3},
        {5000, 1000, 3},
        // A level row without a score gives three stars.
        {0, 0, 3},
        {10, 0, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScoreRules::LevelStars(c.score, c.maxScore), c.stars) << c.score << " of " << c.maxScore;
    }
}

TEST(ScoreRules, TheOneShotTotalPaysAtItsHalfAndAtItsEnd) {
    struct Case {
        const char* what;
        int stored;
        int oldScore;
        int newScore;
        int gems;
        int total;
    };
    // Only the difference between the two game scores is added: 50000 + (30 - 10) = 50020. Gems
    // depend on crossing a mark, so 49000 + 2000 pays 50 although it never equals 50000.
    const Case cases[] = {
        {"below the half", 100, 0, 10, 0, 110},
        {"reaching the half pays 50", 49990, 0, 10, 50, 50000},
        {"past the half the game's points are not counted twice", 50000, 10, 30, 0, 50020},
        {"reaching the end pays 100 and wraps", 99990, 0, 10, 100, 0},
        {"after the wrap the game's points carry on from 0", 0, 10, 30, 0, 20},
        {"a jump over the half pays once", 49000, 0, 2000, 50, 51000},
    };
    for (const Case& c : cases) {
        const ScoreRules::OneShotTotal result =
            ScoreRules::AddToOneShotTotal(c.stored, c.oldScore, c.newScore);
        EXPECT_EQ(result.gems, c.gems) << c.what;
        EXPECT_EQ(result.total, c.total) << c.what;
    }
}

TEST(ScoreRules, TheStarCyclePaysAtItsMiddleAndWhenItFills) {
    struct Case {
        const char* what;
        int recorded;
        int gain;
        int gems;
    };
    // With a cycle of 60 the middle repeats every 60 stars: 89 + 1 = 90 = 60 + 30 pays 50 again.
    // Going from 31 to 34 crosses no mark.
    const Case cases[] = {
        {"29 stars and a new 1-star win", 29, 1, 50},
        {"28 stars and a new 1-star win", 28, 1, 0},
        {"58 stars and a new 2-star win fills the bar", 58, 2, 100},
        {"59 stars and a new 3-star win", 59, 3, 100},
        {"the second cycle pays again", 89, 1, 50},
        {"a replay with fewer stars", 45, -1, 0},
        {"a replay with as many stars", 29, 0, 0},
        {"already past the middle", 31, 3, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScoreRules::StarCycleGems(c.recorded, c.gain, 60), c.gems) << c.what;
    // A cycle of length 0 pays nothing, although the same 29 + 1 pays 50 with length 60.
    EXPECT_EQ(ScoreRules::StarCycleGems(29, 1, 0), 0);
}

}  // namespace
}  // namespace rebound
