#include <gtest/gtest.h>

#include "board/Brick.h"
#include "board/BrickGame.h"
#include "board/harness/BoardSimulation.h"
#include "tests/board/SheetText.h"

namespace rebound {
namespace {

// A ball shot level along the launch line bounces between the left wall and a brick of sixty points at
// the right end of the only line, one counted hit per crossing, for far longer than a cap on the whole
// round allows; the round still ends (the brick breaks and the level is won), and a cap on the time
// without progress lets it.
class ShotStall : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sim.StartLevel(test::SheetText({{"", "", "", "", "", "", "", "", "", "", "1;60"}}), 1));
    }
    BoardSimulation sim{5};
    static constexpr engine::Vec2 LEVEL_RIGHT{1000.0f, 15.0f};
    static constexpr double WINDOW_SECONDS = 10.0;
};

TEST_F(ShotStall, ALongGrindEndsUnderACapOnTimeWithoutProgress) {
    const BoardSimulation::RoundResult grinding = sim.PlayShotUntilStalled(LEVEL_RIGHT, WINDOW_SECONDS);
    EXPECT_TRUE(grinding.ended);
    EXPECT_GT(grinding.Seconds(), 3.0 * WINDOW_SECONDS);
    EXPECT_EQ(sim.Game().mGameState, GameState::Completed);
}

TEST_F(ShotStall, TheSameShotUnderACapOnTheWholeRoundIsCut) {
    const BoardSimulation::RoundResult capped = sim.PlayShot(LEVEL_RIGHT, WINDOW_SECONDS);
    EXPECT_FALSE(capped.ended);
    const Brick* brick = sim.Game().BrickAt(0, 10);
    ASSERT_NE(brick, nullptr);
    EXPECT_LT(brick->m_Number, 60);
}

}  // namespace
}  // namespace rebound
