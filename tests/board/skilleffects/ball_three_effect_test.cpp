/*
 * Checks where the three balls of a broken three-ball brick go. Broken by a skill or outside a
 * shot, they fly home under a mask without being part of the round, and count once they arrive.
 * Broken by a ball during a shot, they join the round's balls and fan upward. A restart in
 * mid-flight cuts them off from the new game.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "board/bricks/BallThreeBrick.h"
#include "board/skilleffects/BallThreeEffect.h"
#include "board/skilleffects/EffectType.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/render/Text.h"
#include "tests/board/skilleffects/effect_board.h"

namespace rebound::testing {
namespace {

constexpr int kBallThree = static_cast<int>(EffectType::AddThreeBall);

class BallThreeEffects : public EffectBoard {
protected:
    void SetUp() override {
        EffectBoard::SetUp();
        passives = {{static_cast<int>(BrickType::BallThree),
                     {SkillTriggerType::BrickClear, kBallThree, "ballNum:3"}}};
    }
    bool Masked() { return Game().m_Mask->ActiveSelf(); }
    /// Board balls in flight that the round does not count.
    int Homing() {
        // A ball counts here if it is in the container and in the Shooting state but absent from
        // mBalls, which lists the balls of the round.
        int n = 0;
        for (const auto& node : Game().m_BallContainer->Children()) {
            auto* ball = node->GetComponent<Ball>();
            if (ball && ball->state == BallState::Shooting &&
                std::find(Game().mBalls.begin(), Game().mBalls.end(), ball) == Game().mBalls.end())
                ++n;
        }
        return n;
    }
};

TEST_F(BallThreeEffects, BrokenBySkillOrOutsideAShotItsBallsFlyHomeAndCountOnArrival) {
    for (bool bySkill : {true, false}) {
        SCOPED_TRACE(bySkill ? "by a skill" : "while aiming");
        BrickGame& game = StartGrid(12, {{{6, 2}, "17;2"}, {{9, 8}, "1;50"}}, 2);
        auto& three = dynamic_cast<BallThreeBrick&>(At(6, 2));
        // No shot is running in either pass, so the balls must fly home even when the skill flag
        // is false.
        three.SetHitBySkill(bySkill);

        // Takes the brick's whole number of 2 at once, which breaks it without any ball touching
        // it.
        three.ReduceNum(2, HitType::Ray);

        EXPECT_EQ(Homing(), 3);
        EXPECT_TRUE(Masked());
        EXPECT_EQ(game.mBalls.size(), 1u);
        ASSERT_TRUE(RunUntil([&] { return !Masked(); }, 5 * 60));
        EXPECT_EQ(Homing(), 0);
        // The 2 balls of the start plus the 3 that came home.
        EXPECT_EQ(game.mBallCount, 5);
        EXPECT_EQ(game.m_BallCountText->text, "x5");
        EXPECT_EQ(game.mGameState, GameState::Aiming);
        // Home balls pass through bricks: nothing was hit on the way down.
        EXPECT_EQ(At(9, 8).m_Number, 50);
        ASSERT_TRUE(ShootStraightUp().ended);
        EXPECT_EQ(game.mBallCount, 5);
    }
}

TEST_F(BallThreeEffects, BrokenByABallDuringAShotItsBallsJoinTheShotFannedUpward) {
    BrickGame& game = StartGrid(12, {{{6, 2}, "17;2"}, {{9, 8}, "1;50"}}, 1);
    auto& three = dynamic_cast<BallThreeBrick&>(At(6, 2));
    game.StartShooting({540.0f, 1300.0f});
    ASSERT_EQ(game.mBalls.size(), 1u);

    // Breaks the brick by a direct call while the shot is in flight, so the test does not depend
    // on the ball's path.
    three.ReduceNum(2, HitType::Normal);

    ASSERT_EQ(game.mBalls.size(), 4u);
    EXPECT_EQ(game.m_CurrentRoundAddBallCount, 3);
    EXPECT_FALSE(Masked());
    const engine::Vec2 at = three.Transform().localPosition;
    for (int i = 1; i <= 3; ++i) {
        // Index 0 is the ball that was shot; the new ones follow it in the order of their
        // headings.
        const Ball& ball = *game.mBalls[static_cast<std::size_t>(i)];
        EXPECT_EQ(ball.LocalPosition(), at);
        EXPECT_GT(ball.mVelocity.y, 0.0f);
        EXPECT_NEAR(ball.mVelocity.Length(), BallThreeEffect::SPLIT_SPEED, 1e-3f);
    }
    // The first heading lies between 30 and 60 degrees and the third between 120 and 150, so their
    // horizontal signs are fixed. The middle one spans 75 to 105 and may lean either way, so it is
    // not checked.
    EXPECT_GT(game.mBalls[1]->mVelocity.x, 0.0f);
    EXPECT_LT(game.mBalls[3]->mVelocity.x, 0.0f);
    ASSERT_TRUE(RunUntil([&] { return game.mGameState == GameState::Aiming; }));
    // The joined balls stay with the player after the round: 1 + 3 = 4.
    EXPECT_EQ(game.mBallCount, 4);
}

TEST_F(BallThreeEffects, BallsLandingAfterARestartBelongToNoGame) {
    StartGrid(12, {{{6, 2}, "17;2"}, {{9, 8}, "1;50"}}, 2);
    At(6, 2).ReduceNum(2, HitType::Ray);
    ASSERT_EQ(Homing(), 3);
    // The restart gives the three-ball brick a new skill: the old effect is gone while its balls fly.
    BrickGame& game = StartGrid(12, {{{6, 2}, "17;2"}, {{9, 8}, "1;50"}}, 2);
    ASSERT_TRUE(RunUntil([&] { return Homing() == 0; }, 5 * 60));
    // The three old balls have landed, yet the count stays at the new game's 2 instead of becoming
    // 5.
    EXPECT_EQ(game.mBallCount, 2);
    EXPECT_FALSE(Masked());
}

TEST_F(BallThreeEffects, HeadingsFanOutFromTheirBands) {
    // A fixed seed makes the hundred draws the same in every run.
    engine::Random::InitState(3);
    const std::pair<float, float> bands[] = {{30.0f, 60.0f}, {75.0f, 105.0f}, {120.0f, 150.0f}};
    for (int draw = 0; draw < 100; ++draw) {
        for (int i = 0; i < 3; ++i) {
            const float angle = BallThreeEffect::GetAngle(i);
            EXPECT_GE(angle, bands[i].first);
            EXPECT_LE(angle, bands[i].second);
            EXPECT_NEAR(BallThreeEffect::GetDir(i).Length(), 1.0f, 1e-5f);
        }
    }
    // An index past the three bands gives angle 0, and so a direction pointing straight right.
    EXPECT_EQ(BallThreeEffect::GetAngle(3), 0.0f);
    EXPECT_EQ(BallThreeEffect::GetDir(5), (engine::Vec2{1.0f, 0.0f}));
}

}  // namespace
}  // namespace rebound::testing
