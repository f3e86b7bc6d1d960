#include <gtest/gtest.h>

#include "board/Ball.h"
#include "board/BrickGame.h"
#include "board/harness/BoardSimulation.h"
#include "tests/board/SheetText.h"

namespace rebound {
namespace {

// The escape and embedding counters report zero over thousands of simulated rounds; that means
// something only if they count a ball that is out of the board or inside a brick.
TEST(BoardWatch, CountsABallPutOutOfTheBoardAndOneInsideABrick) {
    BoardSimulation sim(3);
    ASSERT_TRUE(sim.StartLevel(test::SheetText({{"", "", "", "", "", "1;50"}}), 3));
    const engine::Vec2 brickCentre{540.0f, 60.0f};  // line 1, column 6: grid row 0, column 5
    ASSERT_TRUE(sim.InsideSolidBrick(brickCentre));

    // A shot cut short while its balls fly.
    const BoardSimulation::RoundResult flying = sim.PlayShot({540.0f, 1200.0f}, 0.5);
    ASSERT_FALSE(flying.ended);
    EXPECT_EQ(sim.Escaped(), 0);
    EXPECT_EQ(sim.Embedded(), 0);
    Ball* ball = nullptr;
    for (Ball* b : sim.Game().mBalls) {
        if (b->state == BallState::Shooting) ball = b;
    }
    ASSERT_NE(ball, nullptr);

    ball->SetPosition(540.0f, -400.0f);
    sim.RunFrame();
    EXPECT_EQ(sim.Escaped(), 1);

    ball->SetPosition(brickCentre.x, brickCentre.y);
    sim.RunFrame();
    EXPECT_GE(sim.Embedded(), 1);
}

}  // namespace
}  // namespace rebound
