/*
 * Checks what a game pays out: stars recorded for a level, gems for the star cycle and for the
 * running one-shot total, and extra balls from stored grants. Start writes the record and the gem
 * count first and then builds a one-level board on them; Win sets a score and runs the completion
 * path. The tests compare the game's fields with the text and numbers left in GameData.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/BrickGame.h"
#include "board/ExtraBalls.h"
#include "board/PassLevelRecord.h"
#include "board/harness/BoardSimulation.h"
#include "engine/render/Text.h"
#include "tests/board/SheetText.h"
#include "tests/board/rules/RulesStorage.h"

namespace rebound {
namespace {

/// A board whose Normal game is won by calling OnGameCompleted, with a chosen score against a level score
/// of 1000.
class BoardRewards : public test::RulesStorage {
protected:
    // The returned reference belongs to the current simulation and dangles after the next Start.
    // With the level score forced to 1000 after loading, 600 points give two stars and 1000 give
    // three.
    BrickGame& Start(const std::string& record = "{}", int gems = 0) {
        Data().SetString(PassLevelRecord::KEY, record);
        Data().SetGems(gems);
        // Destroys the old board before the new one is built; the assignment alone would construct
        // the second while the first still lives.
        sim.reset();
        sim = std::make_unique<BoardSimulation>(1);
        EXPECT_TRUE(sim->StartLevel(test::SheetText({{"1;5"}}), 3));
        BrickGame& game = sim->Game();
        game.mLevelMaxScore = 1000;
        return game;
    }
    void Win(BrickGame& game, int score) {
        game.mCurrentLevelScore = score;
        game.mGameState = GameState::Completed;
        game.OnGameCompleted();
    }
    std::unique_ptr<BoardSimulation> sim;
};

TEST_F(BoardRewards, AFirstWinRecordsTheLevelWithItsStars) {
    BrickGame& game = Start();
    Win(game, 700);
    EXPECT_EQ(game.mLevelStar, 2);
    // The gain is counted against the stored record: no entry yet, so 2 - 0 = 2.
    EXPECT_EQ(game.mLevelAddStar, 2);
    EXPECT_EQ(Data().GetString(PassLevelRecord::KEY), R"({"keys":[1],"values":[2]})");
    EXPECT_EQ(game.starToGems, 0);
}

TEST_F(BoardRewards, AReplayKeepsTheBestStarsAndPaysNothingForFewer) {
    BrickGame& game = Start(R"({"keys":[1],"values":[3]})", 10);
    Win(game, 700);
    EXPECT_EQ(game.mLevelStar, 2);
    // The replay earns 2 stars against a recorded 3, and the gain stops at 0 instead of going to
    // -1.
    EXPECT_EQ(game.mLevelAddStar, 0);
    EXPECT_EQ(game.starToGems, 0);
    EXPECT_EQ(Data().GetGems(), 10);
    EXPECT_EQ(Data().GetString(PassLevelRecord::KEY), R"({"keys":[1],"values":[3]})");

    // A better replay raises the record by the difference.
    BrickGame& again = Start(R"({"keys":[1],"values":[1]})");
    Win(again, 1200);
    // A score of 1200 gives 3 stars and the record held 1, so the gain is 2.
    EXPECT_EQ(again.mLevelAddStar, 2);
    EXPECT_EQ(Data().GetString(PassLevelRecord::KEY), R"({"keys":[1],"values":[3]})");
}

TEST_F(BoardRewards, TheStarCyclePaysAtItsMiddleAndItsEnd) {
    // Scores of 100, 600 and 1000 earn one, two and three stars. Reaching 30 in total pays 50 gems
    // and reaching 60 pays 100; the last row goes from 59 to 62, so overshooting the end still
    // pays.
    struct Case {
        const char* record;
        int score;
        int gems;
    };
    // Levels 2 … hold the recorded stars; level 1 is won new.
    const Case cases[] = {
        {R"({"keys":[2,3,4,5,6,7,8,9,10,11],"values":[3,3,3,3,3,3,3,3,3,2]})", 100, 50},  // 29 + 1
        {R"({"keys":[2,3,4,5,6,7,8,9,10,11],"values":[3,3,3,3,3,3,3,3,3,1]})", 100, 0},   // 28 + 1
        {R"({"keys":[2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21],)"
         R"("values":[3,3,3,3,3,3,3,3,3,3,3,3,3,3,3,3,3,3,3,1]})",
         600, 100},  // 58 + 2
        {R"({"keys":[2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21],)"
         R"("values":[3,3,3,3,3,3,3,3,3,3,3,3,3,3,3,3,3,3,3,2]})",
         1000, 100},  // 59 + 3
    };
    for (const Case& c : cases) {
        // Starting from 7 gems shows that the payment is added to the balance and does not replace
        // it.
        BrickGame& game = Start(c.record, 7);
        Win(game, c.score);
        EXPECT_EQ(game.starToGems, c.gems) << c.record;
        EXPECT_EQ(Data().GetGems(), 7 + c.gems) << c.record;
    }
}

TEST_F(BoardRewards, AWinIsSettledOnceAndAlwaysEarnsAStar) {
    BrickGame& game = Start(R"({"keys":[2,3,4,5,6,7,8,9,10,11],"values":[3,3,3,3,3,3,3,3,3,2]})");
    // No scoring brick was broken: the win still records one star (and passes the middle of the cycle).
    Win(game, 0);
    EXPECT_EQ(game.mLevelStar, 1);
    EXPECT_EQ(Data().GetGems(), 50);
    // A clearing item's late completion of the same game pays nothing more.
    Win(game, 0);
    EXPECT_EQ(Data().GetGems(), 50);
    // Ten stored levels plus level 1; the second completion adds no second entry.
    EXPECT_EQ(game.GetPassLevelData().Size(), 11u);
}

TEST_F(BoardRewards, OneShotScoresFeedTheRunningTotal) {
    struct Case {
        int stored;
        int gems;
        int afterFirst;
        int afterSecond;
    };
    // 49990 + 10 reaches 50000 and pays 50; 99990 + 10 reaches 100000, pays 100 and wraps to 0.
    // The second round then adds its 10 without paying again.
    const Case cases[] = {{49990, 50, 50000, 50010}, {99990, 100, 0, 10}, {0, 0, 10, 20}};
    for (const Case& c : cases) {
        BrickGame& game = Start();
        // The store lives through the whole loop, so each case must overwrite the total left by
        // the one before.
        Data().SetInt("GD_TOTAL_ONE_SHOT_SCORE", c.stored);
        game.StartGame(GameMode::OneShoot, "");
        // Two rounds of one scoring brick each: the round counter starts again at 1.
        for (int round = 0; round < 2; ++round) {
            // AddScore multiplies by this counter, so it is put back to 1 to make both rounds
            // worth 10 points.
            game.mCurrentRoundClearBrickCount = 1;
            game.AddScore(10);
            EXPECT_EQ(Data().GetInt("GD_TOTAL_ONE_SHOT_SCORE"), round == 0 ? c.afterFirst : c.afterSecond);
        }
        EXPECT_EQ(game.mCurrentLevelScore, 20);
        EXPECT_EQ(game.starToGems, c.gems);
        EXPECT_EQ(Data().GetGems(), c.gems);
        // A new game starts paying from 0 again.
        game.StartGame(GameMode::OneShoot, "");
        EXPECT_EQ(game.starToGems, 0);
    }
}

TEST_F(BoardRewards, TheKthBrickOfARoundScoresTenTimesK) {
    BrickGame& game = Start();
    for (int k = 1; k <= 5; ++k) {
        game.mCurrentRoundClearBrickCount = k;
        game.AddScore(10);
    }
    // 10 + 20 + 30 + 40 + 50 = 150, which is below 600 and so still one star.
    EXPECT_EQ(game.mCurrentLevelScore, 150);
    EXPECT_EQ(game.mLevelStar, 1);
}

TEST_F(BoardRewards, AGameStartsWithTheBallsOfTheStoredGrants) {
    // The three grants hold in different ways: the first by time for 60 more seconds, the second
    // by one remaining game, the third not at all. They must be stored before Start, because
    // starting the game counts and updates them.
    Data().SetString(ExtraBalls::KEY,
                     R"({"excel":[{"addBallCount":5,"expireTime":)" + std::to_string(now + 60) +
                         R"(,"round":0,"gameTime":0,"recordType":1},)"
                         R"({"addBallCount":5,"expireTime":1,"round":0,"gameTime":1,"recordType":0},)"
                         R"({"addBallCount":5,"expireTime":1,"round":0,"gameTime":0,"recordType":0}]})");
    BrickGame& game = Start();
    EXPECT_EQ(game.m_BallCountExtra, 10);
    EXPECT_EQ(game.m_BallCountText->text, "x3 +10");
    // The spent grant was dropped and the last game of the other was counted.
    EXPECT_EQ(Data().GetString(ExtraBalls::KEY),
              R"({"excel":[{"addBallCount":5,"expireTime":)" + std::to_string(now + 60) +
                  R"(,"round":0,"gameTime":0,"recordType":1},)"
                  R"({"addBallCount":5,"expireTime":1,"round":0,"gameTime":0,"recordType":0}]})");
    // Moves the clock past the first grant's 60 seconds. The second used its last game in the
    // previous start, so no grant holds and the saved list becomes empty.
    now += 120;
    game.StartGame(GameMode::Classic, "");
    EXPECT_EQ(game.m_BallCountExtra, 0);
    EXPECT_EQ(game.m_BallCountText->text, "x1");
    EXPECT_EQ(Data().GetString(ExtraBalls::KEY), R"({"excel":[]})");
}

}  // namespace
}  // namespace rebound
