#include <gtest/gtest.h>

#include "app/commands/BoardSimulation.h"
#include "board/Ball.h"
#include "board/BoardScene.h"
#include "board/BoardSound.h"
#include "board/Brick.h"
#include "board/BrickGame.h"
#include "engine/core/Node.h"
#include "engine/render/Text.h"
#include "tests/board/SheetText.h"
#include "ui/EventDispatcher.h"
#include "ui/GameEvent.h"

namespace rebound {
namespace {

using test::EmptyLines;
using test::SheetText;

class RoundCycle : public ::testing::Test {
protected:
    BrickGame& Start(const std::vector<std::vector<std::string>>& lines, int balls) {
        std::string error;
        EXPECT_TRUE(sim.StartLevel(SheetText(lines), balls, &error)) << error;
        return sim.Game();
    }
    BoardSimulation sim{11};
};

TEST_F(RoundCycle, AShotLaunchesEveryBallAndGathersThemWhereTheFirstLanded) {
    BrickGame& game = Start({{"", "", "", "", "", "1;50"}, {}, {}}, 5);
    EXPECT_EQ(game.mGameState, GameState::Aiming);
    ASSERT_EQ(game.mBalls.size(), 1u);
    const auto result = sim.PlayShot({700.0f, 900.0f}, 200.0);
    EXPECT_TRUE(result.ended);
    EXPECT_EQ(result.escaped, 0);
    EXPECT_EQ(result.embedded, 0);
    EXPECT_EQ(game.mGameState, GameState::Aiming);
    EXPECT_EQ(game.mRounds, 1);
    EXPECT_EQ(game.mBallCount, 5);
    EXPECT_EQ(game.mEmissionX, game.mRecycleX);
    ASSERT_EQ(game.mBalls.size(), 1u);
    EXPECT_EQ(game.mBalls[0]->LocalPosition(), (engine::Vec2{game.mEmissionX, game.m_BallRadius}));
    EXPECT_EQ(game.m_BallCountText->text, "x5");
}

}  // namespace
}  // namespace rebound
