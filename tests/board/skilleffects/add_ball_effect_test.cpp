/*
 * Checks when the balls of the add-ball effect enter and leave the player's count. Balls won or
 * cast during a shot are only promised until the round ends, while an item cast during aiming
 * gives them at once. A grant limited to some rounds is taken back after the last of them, or
 * earlier when the game is won or lost.
 */
#include <gtest/gtest.h>

#include "board/skilleffects/EffectType.h"
#include "engine/render/Text.h"
#include "tests/board/skilleffects/effect_board.h"
#include "ui/EventDispatcher.h"
#include "ui/GameEvent.h"

namespace rebound::testing {
namespace {

constexpr int kAddBall = static_cast<int>(EffectType::AddBall);

using AddBallEffects = EffectBoard;

TEST_F(AddBallEffects, BallsWonDuringAShotShowOnTheLabelAndJoinAtTheRoundEndForGood) {
    // Two bricks passed in one shot must both pay out, not just the first to hear the round end.
    struct Case {
        std::vector<int> rows;
    };
    // Each brick passed promises one ball, so the number of rows is also the number of balls won.
    const Case cases[] = {{{3}}, {{3, 6}}};
    for (const Case& c : cases) {
        passives = {{static_cast<int>(BrickType::AddBall),
                     {SkillTriggerType::BallCollider, kAddBall, "ballNum:1,round:-1,isBase:1"}}};
        std::map<std::pair<int, int>, std::string> cells{{{9, 0}, "1;50"}};
        for (int row : c.rows) cells[{row, 5}] = "6";
        BrickGame& game = StartGrid(12, cells, 1);
        const int won = static_cast<int>(c.rows.size());

        game.StartShooting({540.0f, 1300.0f});
        // The promise is held in its own counter; mBallCount stays at 1 for the rest of the shot.
        ASSERT_TRUE(RunUntil([&] { return game.m_NextRoundAddBallCount == won; }));
        EXPECT_EQ(game.mBallCount, 1);
        ASSERT_TRUE(RunUntil([&] { return game.mGameState == GameState::MoveDown; }));
        // The returned ball plus the promised ones.
        EXPECT_EQ(game.m_BallCountText->text, "x" + std::to_string(1 + won));
        EXPECT_EQ(game.mBallCount, 1);

        ASSERT_TRUE(RunUntil([&] { return game.mGameState == GameState::Aiming; }));
        EXPECT_EQ(game.mBallCount, 1 + won);
        // On the return to aiming the promised balls have moved into mBallCount, and the counter
        // is cleared so that they are not added again.
        EXPECT_EQ(game.m_NextRoundAddBallCount, 0);
        EXPECT_EQ(game.m_BallCountText->text, "x" + std::to_string(1 + won));
        EXPECT_EQ(BoardSound::PlayCount("get_item"), won);

        // With round:-1 the balls are never taken back, so further rounds leave the count alone.
        for (int round = 0; round < 3; ++round) ASSERT_TRUE(ShootStraightUp().ended);
        EXPECT_EQ(game.mBallCount, 1 + won);
        // The play counts outlive the board. Without the reset the second case would find 1 + 2 =
        // 3 plays where it expects 2.
        BoardSound::ResetCounts();
    }
}

TEST_F(AddBallEffects, AnItemUsedWhileAimingGivesAtOnceAndTakesBackAfterItsRounds) {
    struct Case {
        int isBase;
        int round;
    };
    const Case cases[] = {{1, 1}, {0, 1}, {1, 2}, {0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "isBase " << c.isBase << " round " << c.round);
        BrickGame& game = StartGrid(12, {{{9, 0}, "1;50"}}, 3);
        auto item = Make(
            kAddBall, "ballNum:2,round:" + std::to_string(c.round) + ",isBase:" + std::to_string(c.isBase));
        const auto counts = [&game] { return std::pair{game.mBallCount, game.m_BallCountExtra}; };
        // With isBase 1 the two balls raise the base count, 3 + 2 = 5; with 0 they go to the extra
        // count and the base stays 3.
        const auto granted = c.isBase == 1 ? std::pair{5, 0} : std::pair{3, 2};

        CastItem(*item);
        EXPECT_EQ(counts(), granted);
        EXPECT_EQ(game.m_BallCountText->text, c.isBase == 1 ? "x5" : "x3 +2");
        // Covers the rounds before the last, so it does not run at all for a one-round grant. The
        // shot after the loop is the one that ends the grant.
        for (int round = 1; round < c.round; ++round) {
            ASSERT_TRUE(ShootStraightUp().ended);
            EXPECT_EQ(counts(), granted) << "after round " << round;
        }
        ASSERT_TRUE(ShootStraightUp().ended);
        EXPECT_EQ(counts(), (std::pair{3, 0}));
        // Taken back once only; a second cast of the same effect gives nothing.
        CastItem(*item);
        ASSERT_TRUE(ShootStraightUp().ended);
        EXPECT_EQ(counts(), (std::pair{3, 0}));
    }
}

TEST_F(AddBallEffects, AWinOrLossTakesBackOnlyWhatWasGiven) {
    BrickGame& game = StartGrid(12, {{{9, 0}, "1;50"}}, 3);
    auto given = Make(kAddBall, "ballNum:2,round:5,isBase:1");
    CastItem(*given);
    game.StartShooting({540.0f, 1300.0f});
    // Promised during the shot, never granted: the loss must not take these from the player.
    auto promised = Make(kAddBall, "ballNum:4,round:5,isBase:1");
    CastItem(*promised);
    EXPECT_EQ(game.mBallCount, 5);

    // Only the granted 2 are taken back, 5 - 2 = 3. Subtracting the promised 4 as well would give
    // -1.
    EventDispatcher::TriggerEvent(GameEvent::OnGameOverEvent);
    EXPECT_EQ(game.mBallCount, 3);
    // The grant is already settled, so a second end-of-game event must not subtract again.
    EventDispatcher::TriggerEvent(GameEvent::OnGameWinEvent);
    EXPECT_EQ(game.mBallCount, 3);
}

TEST_F(AddBallEffects, BallsOfAnOldGameNeverReachTheNextOne) {
    StartGrid(12, {{{9, 0}, "1;50"}}, 3);
    auto item = Make(kAddBall, "ballNum:2,round:1,isBase:1");
    CastItem(*item);
    // Starts a new game while the first one's grant still has a round to run. If the old effect
    // still acted, the next round end would lower 3 to 1.
    BrickGame& game = StartGrid(12, {{{9, 0}, "1;50"}}, 3);
    EXPECT_EQ(game.mBallCount, 3);
    ASSERT_TRUE(ShootStraightUp().ended);
    EXPECT_EQ(game.mBallCount, 3);
}

}  // namespace
}  // namespace rebound::testing
