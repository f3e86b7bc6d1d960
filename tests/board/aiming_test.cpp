/*
 * Follows an aim from pointer to shot. Some tests push pointer events, which are in screen canvas
 * coordinates and take effect when RunFrame processes them; others call the AimingLine directly
 * with board coordinates and the launch x. Releasing a valid aim fires and moves the game from
 * Aiming to Shootting.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "board/AimingLine.h"
#include "board/Ball.h"
#include "board/BrickGame.h"
#include "board/harness/BoardSimulation.h"
#include "tests/board/SheetText.h"

namespace rebound {
namespace {

class Aiming : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sim.StartLevel(test::SheetText({{"1;5"}, {}, {}}), 3)); }
    /// A board position as the pointer reports it, on the screen canvas.
    static engine::Vec2 Screen(engine::Vec2 board) { return board + BoardSimulation::BOARD_ORIGIN; }

    BoardSimulation sim{2};
};

TEST_F(Aiming, DragAndReleaseFiresTowardThePointer) {
    BrickGame& game = sim.Game();
    auto& input = sim.Loop().Input();
    input.PushPointerDown(Screen({300.0f, 400.0f}));
    input.PushPointerDrag(Screen({700.0f, 900.0f}));
    // All three events are handled within one frame, in order, so the shot must follow the last
    // drag and not the press.
    input.PushPointerUp(Screen({700.0f, 900.0f}));
    sim.RunFrame();
    ASSERT_EQ(game.mGameState, GameState::Shootting);
    const engine::Vec2 v = game.mBalls[1]->mVelocity;
    const engine::Vec2 expected = (engine::Vec2{700.0f, 900.0f} - engine::Vec2{540.0f, 15.0f}).Normalized();
    // Dividing by the launch speed of 10 leaves the direction. The pointer is (160, 885) from the
    // launch point, about (0.178, 0.984) as a unit vector.
    EXPECT_NEAR(v.x / 10.0f, expected.x, 1e-4f);
    EXPECT_NEAR(v.y / 10.0f, expected.y, 1e-4f);
}

TEST_F(Aiming, FlatAimsAreRaisedToTheLimit) {
    AimingLine& line = *sim.Game().m_AimingLine;
    // Unlimited, this aim would rise only 5 units over 530, about 0.54°.
    line.OnPointerDown({1070.0f, 20.0f}, 540.0f);
    const engine::Vec2 d = (line.shootTarget() - engine::Vec2{540.0f, 15.0f}).Normalized();
    // The limit is (540, 59.4) from the launch point: 6.28° above the horizontal.
    EXPECT_NEAR(std::atan2(d.y, d.x) * 180.0f / 3.14159265f, 6.277f, 0.01f);
    EXPECT_TRUE(line.OnPointerUp());
}

TEST_F(Aiming, APressBelowTheLaunchLineFiresNothing) {
    BrickGame& game = sim.Game();
    AimingLine& line = *game.m_AimingLine;
    line.OnPointerDown({300.0f, -10.0f}, 540.0f);
    // Dragging back above the launch line does not revive an aim that began below it.
    line.OnDrag({500.0f, 800.0f}, 540.0f);
    EXPECT_FALSE(line.OnPointerUp());
    // The next press starts a valid aim again.
    line.OnPointerDown({500.0f, 800.0f}, 540.0f);
    EXPECT_TRUE(line.OnPointerUp());
    // Outside the aiming state the pointer does nothing.
    auto& input = sim.Loop().Input();
    // The same press and release would fire in the Aiming state, so an unchanged state shows that
    // they were ignored.
    game.mGameState = GameState::MoveDown;
    input.PushPointerDown(Screen({300.0f, 400.0f}));
    input.PushPointerUp(Screen({300.0f, 400.0f}));
    sim.RunFrame();
    EXPECT_EQ(game.mGameState, GameState::MoveDown);
}

}  // namespace
}  // namespace rebound
