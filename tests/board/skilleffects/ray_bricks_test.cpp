/*
 * Checks bricks that act when a ball passes through them: rays that hit their row, column or both,
 * and the brick that turns the ball upward. Tests give the brick type a skill through passives,
 * start a grid and call Trigger by hand with a real ball, which stands for a pass. A brick that
 * has been triggered stays until the round ends, so a shot up the empty column 5 is then played to
 * end the round without touching anything. The last tests cover casts without a ball and effects
 * that are destroyed or replaced while rounds go on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "board/bricks/ChangeDirectionBrick.h"
#include "board/bricks/SpecialBrick.h"
#include "board/skilleffects/EffectType.h"
#include "engine/core/Node.h"
#include "engine/physics/Collider2D.h"
#include "tests/board/skilleffects/effect_board.h"
#include "ui/EventDispatcher.h"
#include "ui/GameEvent.h"

namespace rebound::testing {
namespace {

constexpr auto kPass = SkillTriggerType::BallCollider;

class RayBricks : public EffectBoard {
protected:
    // Searches by address, because a brick changes rows with each move-down. The brick itself is
    // not read, so this also works for one that has left the board.
    bool InGrid(const Brick& brick) {
        for (const auto& line : Game().mBricks) {
            for (const Brick* cell : line) {
                if (cell == &brick) return true;
            }
        }
        return false;
    }
};

TEST_F(RayBricks, EveryPassRaysTheBricksLinesAndTheBrickGoesOnceAtTheRoundEnd) {
    struct Case {
        BrickType type;
        EffectType effect;
        bool row, column;
    };
    const Case cases[] = {{BrickType::HorizontalRay, EffectType::HorizontalClear, true, false},
                          {BrickType::VerticalRay, EffectType::VerticalClear, false, true},
                          {BrickType::CrossRay, EffectType::CrossClear, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(BrickTypeName(c.type));
        passives = {{static_cast<int>(c.type), {kPass, static_cast<int>(c.effect), "number:1"}}};
        // The ray at (8, 2); column 5, which the straight-up shot passes, stays empty.
        BrickGame& game = StartGrid(12,
                                    {{{8, 2}, std::to_string(static_cast<int>(c.type))},
                                     {{8, 0}, "1;20"},
                                     {{8, 8}, "1;20"},
                                     {{6, 2}, "1;20"},
                                     {{10, 2}, "1;20"},
                                     {{6, 0}, "1;20"}},
                                    1);
        // References are taken now because the shots move the board, after which these cells hold
        // other rows.
        auto& ray = dynamic_cast<SpecialBrick&>(At(8, 2));
        Brick& rowLeft = At(8, 0);
        Brick& rowRight = At(8, 8);
        Brick& below = At(6, 2);
        Brick& above = At(10, 2);
        Brick& aside = At(6, 0);
        EffectSound::ResetCounts();

        // Three passes within one round: the brick must fire on each one, not just the first.
        for (int pass = 0; pass < 3; ++pass) ray.Trigger(*game.mBalls[0], *ray.GetCollider());

        // Each pass takes 1 from a brick in line, so 20 becomes 17. The brick at (6, 0) shares
        // neither row nor column with the ray and keeps 20.
        const int rowNumber = c.row ? 17 : 20;
        const int columnNumber = c.column ? 17 : 20;
        EXPECT_EQ(rowLeft.m_Number, rowNumber);
        EXPECT_EQ(rowRight.m_Number, rowNumber);
        EXPECT_EQ(below.m_Number, columnNumber);
        EXPECT_EQ(above.m_Number, columnNumber);
        EXPECT_EQ(aside.m_Number, 20);
        // One sound for each pass, also for the cross ray, which fires along two lines.
        EXPECT_EQ(EffectSound::RayCount(), 3);
        EXPECT_FALSE(ray.erased);

        ASSERT_TRUE(ShootStraightUp().ended);
        EXPECT_TRUE(ray.erased);
        // Being erased at the round's end must not fire the ray once more.
        EXPECT_EQ(rowLeft.m_Number, rowNumber);
        // Gone from the grid at the next move-down, and nothing rays any more.
        ASSERT_TRUE(ShootStraightUp().ended);
        EXPECT_FALSE(InGrid(ray));
        EXPECT_EQ(rowLeft.m_Number, rowNumber);
    }
}

TEST_F(RayBricks, AnUntriggeredRayBrickStaysThroughRoundEnds) {
    passives = {{static_cast<int>(BrickType::HorizontalRay), {kPass, 2, "number:1"}}};
    StartGrid(8, {{{4, 2}, "7"}, {{4, 0}, "1;20"}}, 1);
    Brick& ray = At(4, 2);
    ASSERT_TRUE(ShootStraightUp().ended);
    ASSERT_TRUE(ShootStraightUp().ended);
    EXPECT_FALSE(ray.erased);
    // Two rounds have moved row 4 down to row 2. The 20 is intact because no ball passed the ray.
    EXPECT_EQ(At(2, 0).m_Number, 20);
}

TEST_F(RayBricks, ChangeDirectionSendsThePassingBallUpwardAtItsSpeedAndGoesAtTheRoundEnd) {
    passives = {{static_cast<int>(BrickType::ChangeDirection), {kPass, 4, ""}}};
    BrickGame& game = StartGrid(8, {{{4, 2}, "9"}, {{6, 8}, "1;3"}}, 1);
    auto& turner = dynamic_cast<ChangeDirectionBrick&>(At(4, 2));
    // A real shot, so that the ball has a speed for the turn to keep.
    game.StartShooting({540.0f, 1300.0f});
    Ball& ball = *game.mBalls[0];
    ASSERT_EQ(ball.state, BallState::Shooting);
    engine::Node* emitter = turner.GetNode().FindDirectChild("square")->FindDirectChild("emitter");
    ASSERT_NE(emitter, nullptr);

    // Repeated so that the speed and the angle range are checked over many turns, not one.
    for (int pass = 0; pass < 50; ++pass) {
        turner.Trigger(ball, *turner.GetCollider());
        const float speed = ball.mVelocity.Length();
        EXPECT_NEAR(speed, ball.mSpeed, 1e-4f);
        const float degrees =
            std::atan2(ball.mVelocity.y, ball.mVelocity.x) * 180.0f / std::numbers::pi_v<float>;
        EXPECT_GE(degrees, 45.0f - 1e-3f);
        EXPECT_LE(degrees, 135.0f + 1e-3f);
        // The emitter leans with the ball's new direction: 0 at 90 degrees, about 31.8 at 45 and
        // -31.8 at 135.
        const float expected = 45.0f * std::cos(degrees * std::numbers::pi_v<float> / 180.0f);
        EXPECT_NEAR(emitter->Transform().localRotation, expected, 1e-2f);
    }
    EXPECT_TRUE(emitter->ActiveSelf());
    EXPECT_FALSE(turner.erased);
    // The shot is already under way, so the frames are run until the round is over instead of
    // playing a new one.
    ASSERT_TRUE(RunUntil([&] { return game.mGameState == GameState::Aiming; }));
    EXPECT_TRUE(turner.erased);
}

TEST_F(RayBricks, ACastWithoutABallTurnsNothing) {
    passives = {{static_cast<int>(BrickType::ChangeDirection), {kPass, 4, ""}}};
    StartGrid(8, {{{4, 2}, "9"}, {{6, 8}, "1;3"}}, 1);
    Brick& turner = At(4, 2);
    // The empty first entry is where the ball would be. With no ball to turn, the cast must not
    // count as a use, so the brick outlasts the round.
    AffectList noBall{std::any{}, &turner};
    turner.m_Skill->CastSkill(Game(), noBall);
    ASSERT_TRUE(ShootStraightUp().ended);
    EXPECT_FALSE(turner.erased);
}

TEST_F(RayBricks, DestroyedEffectsStopListening) {
    // One text serves all five kinds, since a field that a kind lacks is only logged. Each effect
    // is destroyed at the end of its pass, before the events below are sent.
    for (int id : {1, 2, 3, 4, 10}) {
        auto effect = Make(id, "number:1,ballNum:1,round:2");
        ASSERT_TRUE(effect);
    }
    // Each would be called through a dangling listener here if it had not unsubscribed.
    EventDispatcher::TriggerEvent(GameEvent::OnRoundEndEvent);
    EventDispatcher::TriggerEvent(GameEvent::OnGameWinEvent);
    EventDispatcher::TriggerEvent(GameEvent::OnGameOverEvent);

    // The same on a board: a triggered ray brick given a new skill by the next game.
    passives = {{static_cast<int>(BrickType::HorizontalRay), {kPass, 2, "number:1"}}};
    BrickGame& game = StartGrid(8, {{{4, 2}, "7"}, {{4, 0}, "1;20"}}, 1);
    auto& ray = dynamic_cast<SpecialBrick&>(At(4, 2));
    // Triggered but not yet removed: the round end that would take this brick away never comes in
    // this game.
    ray.Trigger(*game.mBalls[0], *ray.GetCollider());
    StartGrid(8, {{{4, 2}, "7"}, {{4, 0}, "1;20"}}, 1);
    ASSERT_TRUE(ShootStraightUp().ended);
    // Looked up again in the new game, one row lower after the round. Neither the removal due in
    // the old game nor its ray may reach these bricks.
    EXPECT_FALSE(At(3, 2).erased);
    EXPECT_EQ(At(3, 0).m_Number, 20);
}

}  // namespace
}  // namespace rebound::testing
