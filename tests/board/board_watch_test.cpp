#include <gtest/gtest.h>

#include "board/Ball.h"
#include "board/Brick.h"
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

// A brick fits in its cell, so the watch tests a ball against the bricks around it only when it is less than
// half a pitch from a brick's centre, or the brick is turned or grown; a ball inside near an edge or a corner
// is still seen, one in the gap between cells is not.
TEST(BoardWatch, SeesABallInsideABrickUpToItsEdgesAndCorners) {
    struct Case {
        const char* name;
        engine::Vec2 offset;
        float rotation;
        float scale;
        bool inside;
    };
    const Case cases[] = {
        {"at the centre", {0.0f, 0.0f}, 0.0f, 1.0f, true},
        {"just inside the right edge", {44.5f, 0.0f}, 0.0f, 1.0f, true},
        {"just inside the lower-left corner", {-44.5f, -44.5f}, 0.0f, 1.0f, true},
        {"in the gap beside the brick", {46.0f, 0.0f}, 0.0f, 1.0f, false},
        {"a cell away", {96.0f, 0.0f}, 0.0f, 1.0f, false},
        {"inside a brick grown past its cell", {52.0f, 0.0f}, 0.0f, 1.2f, true},
        {"inside the corner of a turned brick", {61.0f, 0.0f}, 45.0f, 1.0f, true},
        {"beside a turned brick", {0.0f, 66.0f}, 45.0f, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardSimulation sim(3);
        ASSERT_TRUE(sim.StartLevel(test::SheetText({{"", "", "", "", "", "1;50"}}), 3));
        engine::RectTransform& t = sim.Game().BrickAt(0, 5)->GetNode().Transform();
        const engine::Vec2 centre = t.localPosition;
        t.localRotation = c.rotation;
        t.localScale = {c.scale, c.scale};
        EXPECT_EQ(sim.InsideSolidBrick(centre + c.offset), c.inside);
    }
}

}  // namespace
}  // namespace rebound
