/*
 * Checks the items that sweep the lowest rows, sweep the fullest column or shake the whole board,
 * and what follows when a sweep empties the level. Such a win is delayed: the mask goes up at
 * once, and two seconds later the game completes and the win event fires. The fixture counts that
 * event through a listener, and the tests step the fake clock to either side of the due time.
 * Other tests check how far a sweep reaches, what it does to each kind of brick and when it moves
 * the board down.
 */
#include <gtest/gtest.h>

#include "board/bricks/BallThreeBrick.h"
#include "board/bricks/GearBrick.h"
#include "board/skilleffects/EffectType.h"
#include "board/skilleffects/LevelCompletion.h"
#include "engine/core/Node.h"
#include "tests/board/skilleffects/effect_board.h"
#include "ui/EventDispatcher.h"
#include "ui/GameEvent.h"

namespace rebound::testing {
namespace {

constexpr int kRows = static_cast<int>(EffectType::HorizontalClear);
constexpr int kColumn = static_cast<int>(EffectType::VerticalClear);
constexpr int kQuake = static_cast<int>(EffectType::Earthquake);

// A global, since the listener is a free function named as a template argument and can carry no
// state of its own.
int gWins = 0;
void CountWin() {
    ++gWins;
}

class ClearItems : public EffectBoard {
protected:
    void SetUp() override {
        EffectBoard::SetUp();
        // The counter outlives each fixture, so wins from an earlier test would carry over without
        // this.
        gWins = 0;
        EventDispatcher::AddEventListener(GameEvent::OnGameWinEvent, EventDispatcher::Func::Of<&CountWin>());
    }
    void TearDown() override {
        // Must match the registration in SetUp; otherwise the dispatcher would keep the listener
        // and later tests would count wins more than once.
        EventDispatcher::RemoveEventListener(GameEvent::OnGameWinEvent,
                                             EventDispatcher::Func::Of<&CountWin>());
        EffectBoard::TearDown();
    }
    bool Masked() { return Game().m_Mask->ActiveSelf(); }
};

TEST_F(ClearItems, AnItemThatEmptiesTheLevelWinsTwoSecondsLaterOnce) {
    struct Case {
        const char* name;
        int effect;
        std::string param;
        std::map<std::pair<int, int>, std::string> cells;
    };
    // The number 999 is far above any brick's, so one cast clears whatever it reaches. In the
    // first case row 0 is empty, so the two lowest rows are 1 and 2, counted from the lowest
    // brick.
    const Case cases[] = {
        // The add-ball brick does not count for the game, and the row item passes over it.
        {"lowest rows",
         kRows,
         "number:999,lastRowNum:2",
         {{{1, 2}, "1;5"}, {{2, 7}, "1;5"}, {{2, 3}, "12;4"}, {{5, 5}, "6"}}},
        // Column 3 is not the last column: the win must not hang on the move-down hint.
        {"fullest column", kColumn, "number:999", {{{1, 3}, "1;5"}, {{4, 3}, "1;5"}, {{7, 3}, "17;2"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gWins = 0;
        BrickGame& game = StartGrid(12, c.cells, 1);
        auto item = Make(c.effect, c.param);

        CastItem(*item);
        EXPECT_TRUE(game.IsAllBrickClear());
        EXPECT_TRUE(Masked());
        // The board is already empty here, but the state stays Aiming for the whole wait; only the
        // mask shows that a win is pending.
        EXPECT_EQ(game.mGameState, GameState::Aiming);
        RunSeconds(1.0);
        // A second use during the wait changes nothing.
        CastItem(*item);
        // Brings the clock to 1.9 seconds, 114 frames, just short of the win; the next 0.2 seconds
        // take it to 2.1. Had the second cast restarted the wait, the win would still be missing
        // then.
        RunSeconds(0.9);
        EXPECT_EQ(gWins, 0);
        EXPECT_NE(game.mGameState, GameState::Completed);
        RunSeconds(0.2);
        EXPECT_EQ(game.mGameState, GameState::Completed);
        EXPECT_EQ(gWins, 1);
        EXPECT_FALSE(Masked());
        // Runs past 3 seconds, when a win started by the second cast would fall due.
        RunSeconds(3.0);
        EXPECT_EQ(gWins, 1);
    }
}

TEST_F(ClearItems, APendingWinIsNotGivenToTheNextGame) {
    StartGrid(12, {{{1, 2}, "1;5"}}, 1);
    auto item = Make(kRows, "number:999,lastRowNum:1");
    CastItem(*item);
    RunSeconds(1.0);
    BrickGame& game = StartGrid(12, {{{1, 2}, "1;5"}}, 1);
    // The first game's win would have come due one second into this run.
    RunSeconds(2.0);
    EXPECT_EQ(gWins, 0);
    EXPECT_EQ(game.mGameState, GameState::Aiming);
    EXPECT_FALSE(Masked());
    EXPECT_FALSE(LevelCompletion::IsPending(game));
    // The new game can still be won by the item.
    CastItem(*item);
    RunSeconds(2.1);
    EXPECT_EQ(gWins, 1);
}

TEST_F(ClearItems, TheRowItemMovesTheBoardDownWhenItReachesTheTopOfTheVisibleRows) {
    struct Case {
        int lastRowNum;
        bool movesDown;
    };
    // 16 lines: rows 13–15 wait above the 13 visible ones; a square at row 14 keeps the level going.
    for (const Case& c : {Case{3, true}, Case{1, false}}) {
        SCOPED_TRACE(c.lastRowNum);
        BrickGame& game =
            StartGrid(16, {{{10, 1}, "1;5"}, {{11, 1}, "1;5"}, {{12, 1}, "1;5"}, {{14, 4}, "1;5"}}, 1);
        ASSERT_EQ(game.mVisibleRowsTop, 13);
        // Held by reference, so its row can still be read after the move has changed its cell.
        Brick& waiting = At(14, 4);
        auto item = Make(kRows, "number:1,lastRowNum:" + std::to_string(c.lastRowNum));
        CastItem(*item);
        EXPECT_EQ(game.mGameState, c.movesDown ? GameState::MoveDown : GameState::Aiming);
        // Returns without running a frame when the board did not move, as the state is Aiming
        // already.
        ASSERT_TRUE(RunUntil([&] { return game.mGameState == GameState::Aiming; }));
        // Five rows down: 14 becomes 9.
        EXPECT_EQ(waiting.row, c.movesDown ? 9 : 14);
        // A skill's move-down is not a round.
        EXPECT_EQ(game.mRounds, 0);
        EXPECT_FALSE(Masked());
    }
}

// Lines up eight kinds in row 1, the lowest with bricks, and sweeps that row only. The square at
// row 8 is outside the sweep and keeps the level from being won.
TEST_F(ClearItems, TheRowItemTreatsEachKindItsOwnWay) {
    StartGrid(12,
              {{{1, 0}, "1;5"},
               {{1, 1}, "12;5"},
               {{1, 2}, "10"},
               {{1, 3}, "17;5"},
               {{1, 4}, "6"},
               {{1, 5}, "7"},
               {{1, 6}, "9"},
               {{1, 7}, "13;5"},
               {{8, 0}, "1;50"}},
              1);
    auto& gear = dynamic_cast<GearBrick&>(At(1, 1));
    // Makes sure the gear starts closed, or the check on its number would say nothing about closed
    // gears.
    ASSERT_FALSE(gear.IsOpen());
    auto& three = dynamic_cast<BallThreeBrick&>(At(1, 3));
    auto item = Make(kRows, "number:2,lastRowNum:1");
    EffectSound::ResetCounts();

    CastItem(*item);

    EXPECT_EQ(At(1, 0).m_Number, 3);
    EXPECT_EQ(gear.m_Number, 3) << "closed gears are reduced all the same";
    EXPECT_TRUE(At(1, 2).erased) << "iron is knocked out";
    EXPECT_EQ(three.m_Number, 3);
    EXPECT_TRUE(three.IsHitBySkill());
    // Add-ball, ray and direction bricks are passed over.
    for (int col : {4, 5, 6}) EXPECT_FALSE(At(1, col).erased) << col;
    EXPECT_EQ(At(1, 7).m_Number, 3);
    EXPECT_EQ(At(8, 0).m_Number, 50);
    // One sound for the whole cast, not one for each brick.
    EXPECT_EQ(EffectSound::RayCount(), 1);
    EXPECT_EQ(Game().mGameState, GameState::Aiming);
}

// Column 3 holds four bricks against two in column 8. The sweep takes 2 from the square and the
// gear and knocks the iron out whole.
TEST_F(ClearItems, TheColumnItemSweepsTheFullestColumn) {
    BrickGame& game = StartGrid(
        12,
        {{{1, 3}, "1;5"}, {{2, 3}, "12;5"}, {{3, 3}, "10"}, {{4, 3}, "7"}, {{1, 8}, "1;5"}, {{2, 8}, "1;5"}},
        1);
    auto item = Make(kColumn, "number:2");
    CastItem(*item);
    EXPECT_EQ(At(1, 3).m_Number, 3);
    EXPECT_EQ(At(2, 3).m_Number, 3);
    EXPECT_TRUE(At(3, 3).erased);
    EXPECT_FALSE(At(4, 3).erased) << "the ray brick does not count towards the fullest column";
    EXPECT_EQ(At(1, 8).m_Number, 5);
    EXPECT_EQ(game.mGameState, GameState::Aiming);
    EXPECT_FALSE(Masked());
}

TEST_F(ClearItems, TheEarthquakeTakesItsRateOfEveryNumberRoundedDown) {
    BrickGame& game = StartGrid(
        12, {{{1, 0}, "1;9"}, {{1, 1}, "1;1"}, {{5, 2}, "1;2"}, {{11, 3}, "1;100"}, {{6, 6}, "7"}}, 1);
    // The loss is rounded down, not the remainder: half of 9 is 4.5, so 4 goes and 5 is left. Half
    // of 1 rounds to 0, so a brick on 1 is never cleared this way.
    auto item = Make(kQuake, "rate:50");
    CastItem(*item);
    EXPECT_EQ(At(1, 0).m_Number, 5);
    EXPECT_EQ(At(1, 1).m_Number, 1);
    EXPECT_EQ(At(5, 2).m_Number, 1);
    EXPECT_EQ(At(11, 3).m_Number, 50);
    EXPECT_FALSE(At(6, 6).erased);
    EXPECT_EQ(BoardSound::PlayCount("bomb"), 1);
    EXPECT_EQ(game.mGameState, GameState::Aiming);
}

}  // namespace
}  // namespace rebound::testing
