/*
 * Plays rounds on a simulated board and checks the rules from launch to landing, row descent, win,
 * loss, pause and revive. Start loads a sheet and returns the game; a test then either plays a
 * whole shot with PlayShot or calls StartShooting and steps frames to look inside a round. Wins,
 * losses and round ends are counted by listeners that the fixture adds before and removes after
 * each test. Sheet lines are written top first while BrickAt counts rows from the bottom, so the
 * last line is row 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "board/Ball.h"
#include "board/BoardScene.h"
#include "board/BoardSound.h"
#include "board/Brick.h"
#include "board/BrickGame.h"
#include "board/harness/BoardSimulation.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Text.h"
#include "engine/storage/KeyValueStorage.h"
#include "services/GameData.h"
#include "tests/board/SheetText.h"
#include "ui/EventDispatcher.h"
#include "ui/GameEvent.h"

namespace rebound {
namespace {

using test::EmptyLines;
using test::SheetText;

// The listeners are plain functions named as template arguments and cannot carry a fixture
// pointer, so their counters live at namespace scope and SetUp zeroes them.
int gWins = 0;
int gLosses = 0;
int gRoundEnds = 0;
void CountWin() {
    ++gWins;
}
void CountLoss() {
    ++gLosses;
}
void CountRoundEnd() {
    ++gRoundEnds;
}

class RoundCycle : public ::testing::Test {
protected:
    void SetUp() override {
        gWins = gLosses = gRoundEnds = 0;
        EventDispatcher::AddEventListener(GameEvent::OnGameWinEvent, EventDispatcher::Func::Of<&CountWin>());
        EventDispatcher::AddEventListener(GameEvent::OnGameOverEvent,
                                          EventDispatcher::Func::Of<&CountLoss>());
        EventDispatcher::AddEventListener(GameEvent::OnRoundEndEvent,
                                          EventDispatcher::Func::Of<&CountRoundEnd>());
    }
    void TearDown() override {
        // EventDispatcher is used through static calls and is not owned by the fixture, so each
        // listener added in SetUp has to be taken off here, or it would still be registered when
        // the next test begins.
        EventDispatcher::RemoveEventListener(GameEvent::OnGameWinEvent,
                                             EventDispatcher::Func::Of<&CountWin>());
        EventDispatcher::RemoveEventListener(GameEvent::OnGameOverEvent,
                                             EventDispatcher::Func::Of<&CountLoss>());
        EventDispatcher::RemoveEventListener(GameEvent::OnRoundEndEvent,
                                             EventDispatcher::Func::Of<&CountRoundEnd>());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) sim.RunFrame();
    }
    // Can be called repeatedly within a test. A sheet that fails to load is reported but does not
    // stop the test, since ASSERT is not possible in a function that returns a value.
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
    // The next launch point is the place where the balls gathered, and the one ball left rests
    // there with its centre one radius above the floor.
    EXPECT_EQ(game.mEmissionX, game.mRecycleX);
    ASSERT_EQ(game.mBalls.size(), 1u);
    EXPECT_EQ(game.mBalls[0]->LocalPosition(), (engine::Vec2{game.mEmissionX, game.m_BallRadius}));
    EXPECT_EQ(game.m_BallCountText->text, "x5");
}

TEST_F(RoundCycle, TheWaitingBallLeavesLast) {
    BrickGame& game = Start({{}, {}, {}}, 5);
    Ball* waiting = game.mBalls[0];
    game.StartShooting({540.0f, 1300.0f});
    // With five balls, a new ball leaves at once and joins the waiting one, which makes two in the
    // list.
    ASSERT_EQ(game.mBalls.size(), 2u);
    EXPECT_EQ(waiting->state, BallState::Ready);
    EXPECT_EQ(game.mBalls[1]->state, BallState::Shooting);
    // 14 physics steps (one per frame) lie between two launches.
    Frames(4 * 14 - 1);
    // Five balls have four gaps between them, 4 * 14 = 56 frames. At frame 55 the four others are
    // out and the waiting ball is still Ready; the next frame sends it.
    EXPECT_EQ(game.mBalls.size(), 5u);
    EXPECT_EQ(waiting->state, BallState::Ready);
    Frames(1);
    EXPECT_EQ(waiting->state, BallState::Shooting);

    // With a single ball there is no other to send first, so the waiting ball itself leaves at
    // once.
    BrickGame& single = Start({{}, {}, {}}, 1);
    Ball* only = single.mBalls[0];
    single.StartShooting({540.0f, 1300.0f});
    EXPECT_EQ(single.mBalls.size(), 1u);
    EXPECT_EQ(only->state, BallState::Shooting);
}

TEST_F(RoundCycle, ARelaunchedPooledBallIsListedOnce) {
    // Forty balls straight up an empty board: the first land while later ones are still to launch, so the
    // pool hands landed balls out again during the round. A ball listed twice would glide home twice as fast.
    BrickGame& game = Start({{}, {}, {}}, 40);
    game.StartShooting({540.0f, 1300.0f});
    std::size_t mostListed = 0;
    // The frame limit keeps a round that never ends from hanging the test; the round count after
    // the loop would then fail.
    for (int frame = 0; frame < 6000 && game.mGameState == GameState::Shootting; ++frame) {
        sim.RunFrame();
        std::set<const Ball*> listed;
        for (std::size_t k = 0; k < game.mBalls.size(); ++k) {
            const Ball* ball = game.mBalls[k];
            EXPECT_TRUE(listed.insert(ball).second) << "frame " << frame << ": " << ball->GetNode().Name();
            // Each ball stores its own place in mBalls, and the two must agree after every frame,
            // also when balls have left the middle of the list.
            EXPECT_EQ(ball->mListIndex, static_cast<int>(k));
            EXPECT_NE(ball->state, BallState::Recycled);
        }
        // Stops at the first bad frame, because a broken list would repeat the same failures for
        // thousands of frames.
        if (::testing::Test::HasFailure()) return;
        mostListed = std::max(mostListed, game.mBalls.size());
    }
    EXPECT_EQ(game.mRounds, 1);
    EXPECT_EQ(game.mBallCount, 40);
    EXPECT_GT(mostListed, 2u);
    // Fewer than 40 at once shows that some balls had landed before the last was launched, so
    // reuse during the round really took place.
    EXPECT_LT(mostListed, 40u);
    ASSERT_EQ(game.mBalls.size(), 1u);
    EXPECT_EQ(game.mBalls[0]->mListIndex, 0);
}

// Counts the node itself and everything below it; a node without children gives 1.
std::size_t NodeCount(const engine::Node& node) {
    std::size_t count = 1;
    for (const auto& child : node.Children()) count += NodeCount(*child);
    return count;
}

TEST_F(RoundCycle, BrokenBricksGoBackToTheirPoolsSoLongClassicGamesStayTheSameSize) {
    sim.StartMode(GameMode::Classic);
    BrickGame& game = sim.Game();
    const engine::Node& root = engine::Scene::Current()->Root();
    std::size_t nodesAfterWarmUp = 0;
    // The loop also ends early if the game leaves Aiming, so the state and the count of 40 rounds
    // are checked again afterwards.
    for (int round = 1; round <= 40 && game.mGameState == GameState::Aiming; ++round) {
        // Everything on the board breaks before the shot, as the row-clearing item would do, so the game
        // goes on; the broken bricks leave the grid at the next move-down.
        for (int r = 0; r < game.GridRowCount(); ++r) {
            for (int c = 0; c < game.m_Cols; ++c) {
                if (Brick* brick = game.BrickAt(r, c)) brick->ClearBrick(HitType::Normal);
            }
        }
        const auto result = sim.PlayShot({300.0f, 1300.0f}, 200.0);
        ASSERT_TRUE(result.ended) << "round " << round;
        // Every brick made either stands in the grid or waits in the pool of its type.
        std::size_t standing = 0;
        for (int r = 0; r < game.GridRowCount(); ++r) {
            for (int c = 0; c < game.m_Cols; ++c) standing += game.BrickAt(r, c) ? 1 : 0;
        }
        std::size_t parked = 0;
        for (const auto& [type, pool] : game.mBricksPoolDic) parked += pool.FreeCount();
        // A brick lost from both grid and pool makes the child count too high; one that is parked
        // while still standing makes the sum too high.
        ASSERT_EQ(game.m_BrickContainer->ChildCount(), standing + parked) << "round " << round;
        if (round == 10) nodesAfterWarmUp = NodeCount(root);
    }
    ASSERT_EQ(game.mGameState, GameState::Aiming);
    EXPECT_EQ(game.mRounds, 40);
    // The pools of the rarer types and the effects may still fill up after round 10 (some thirty nodes
    // here); a board that made every row anew would have gained several hundred.
    EXPECT_LE(NodeCount(root), nodesAfterWarmUp + 150);
}

TEST_F(RoundCycle, CollectingBeforeAnyLandingGathersAtTheLaunchPoint) {
    BrickGame& game = Start({{"1;500"}, {}, {}}, 5);
    game.StartShooting({540.0f, 1300.0f});
    Frames(20);
    game.CollectBalls();
    // No ball has landed yet, so there is no landing point to gather at and the launch x of 540 is
    // used. The round still counts, and all five balls are kept.
    EXPECT_EQ(game.mRecycleX, 540.0f);
    for (int i = 0; i < 600 && game.mGameState != GameState::Aiming; ++i) sim.RunFrame();
    EXPECT_EQ(game.mGameState, GameState::Aiming);
    EXPECT_EQ(game.mEmissionX, 540.0f);
    EXPECT_EQ(game.mBallCount, 5);
    EXPECT_EQ(game.mRounds, 1);
}

TEST_F(RoundCycle, LevelsSkipRowsWhileTheLowerBoardHoldsNoBlockingBrick) {
    struct Case {
        int blockingUpperRows;
        bool blockInLowerBoard;
        bool oneRound;
        int rows;
    };
    // With oneRound set and no blocker in row 7, no blocked upper row gives 5 rows, one or two
    // give 3, and three give 1. A blocker in row 7 holds the descent to 1, but without oneRound
    // the same board gives 5.
    const Case cases[] = {{2, false, true, 3}, {1, false, true, 3}, {0, false, true, 5},
                          {3, false, true, 1}, {2, true, true, 1},  {2, true, false, 5}};
    for (const Case& c : cases) {
        // 16 lines: rows 13–15 wait above the 13 visible rows.
        auto lines = EmptyLines(16);
        // Turns a row counted from the bottom into a line counted from the top: with 16 lines, row
        // 0 is lines[15] and row 14 is lines[1]. It returns a reference, so assigning to it edits
        // the sheet.
        const auto row = [&lines](int r) -> std::vector<std::string>& { return lines[lines.size() - 1 - r]; };
        row(0) = {"6", "7", "8"};
        row(5) = {"9", "14"};
        for (int k = 0; k < c.blockingUpperRows; ++k) row(10 + k) = {"", "", "", "1;4"};
        if (c.blockInLowerBoard) row(7) = {"", "1;2"};
        row(14) = {"1;9"};
        BrickGame& game = Start(lines, 1);
        EXPECT_EQ(game.GetDownRows(c.oneRound), c.rows) << c.blockingUpperRows << " " << c.blockInLowerBoard;
    }
    // Generated modes always move one row.
    BrickGame& game = Start({{}}, 1);
    // False is the argument that gave a level 5 rows above, so the answer of 1 comes from the
    // mode.
    game.mGameMode = GameMode::Classic;
    EXPECT_EQ(game.GetDownRows(false), 1);
}

TEST_F(RoundCycle, BricksEnteringRowOneWarnAndRowZeroLoses) {
    // A strong square in row 2 and an iron brick in row 1 that never moves.
    BrickGame& game = Start({{"", "", "", "", "", "", "", "", "", "1;900"}, {"10"}, {}}, 1);
    // The play count is not reset by the fixture, so the test measures the increase from here. The
    // count of 900 keeps one ball from breaking the square before it comes down.
    const int warnings = BoardSound::PlayCount("fail_warn");
    sim.PlayShot({540.0f, 1300.0f}, 200.0);
    EXPECT_EQ(game.mGameState, GameState::Aiming);
    EXPECT_EQ(BoardSound::PlayCount("fail_warn"), warnings + 1);
    EXPECT_TRUE(game.m_Warning->ActiveSelf());
    EXPECT_EQ(game.BrickAt(1, 9)->m_Type, BrickType::Square);
    EXPECT_EQ(gRoundEnds, 1);

    // The second descent takes the square from row 1 to row 0, which ends the game.
    sim.PlayShot({540.0f, 1300.0f}, 200.0);
    EXPECT_EQ(game.mGameState, GameState::GameOver);
    EXPECT_EQ(gLosses, 1);
    EXPECT_EQ(game.BrickAt(0, 9)->m_Type, BrickType::Square);
    // The iron brick stayed where it was.
    ASSERT_NE(game.BrickAt(1, 0), nullptr);
    EXPECT_EQ(game.BrickAt(1, 0)->m_Type, BrickType::Iron);
}

TEST_F(RoundCycle, ClearingTheLastBrickWinsOnceEvenWhenCovered) {
    for (const bool covered : {false, true}) {
        gWins = 0;
        BrickGame& game = Start({{}, {}, {"", "", "", "", "", "1;1"}, {}, {}}, 1);
        // Tells the game whether the board is the front layer. When it answers false, the win
        // still completes the game, but the event is held back and gameWinPending is set.
        game.isCurrentLayer = [covered] { return !covered; };
        const auto result = sim.PlayShot({540.0f, 1300.0f}, 200.0);
        EXPECT_TRUE(result.ended);
        EXPECT_EQ(game.mGameState, GameState::Completed);
        EXPECT_EQ(game.mBrickRestCount, 0);
        EXPECT_EQ(gWins, covered ? 0 : 1);
        EXPECT_EQ(game.gameWinPending, covered);
        // Without a callback the board counts as being in front, so the held win can go out. The
        // second replay must add nothing, and in the uncovered pass neither may.
        game.isCurrentLayer = nullptr;
        game.ReplayPendingResult();
        game.ReplayPendingResult();
        EXPECT_EQ(gWins, 1);
    }
}

TEST_F(RoundCycle, AddedBallsHonourTheGameSerial) {
    BrickGame& game = Start({{}, {}}, 4);
    // Taken before the second Start, so it names a game that is over, while game.gameFlag read
    // later gives the running one. The reference stays usable because both starts share one game
    // object.
    const int oldGame = game.gameFlag;
    Start({{}, {}}, 4);
    struct Step {
        bool add;
        int num;
        bool isBase;
        int flag;
        int base;
        int extra;
    };
    // Adding accepts -1 as "no particular game" and ignores a stale serial: 4 + 2 = 6 base balls,
    // then 3 extra, then the 5 for the old game are dropped. Reducing ignores -1, so step five
    // leaves 3 extra, and only the current serial brings them down to 1.
    const Step steps[] = {{true, 2, true, -1, 6, 0},      {true, 3, false, -1, 6, 3},
                          {true, 5, true, oldGame, 6, 3}, {true, 1, true, game.gameFlag, 7, 3},
                          {false, 1, false, -1, 7, 3},    {false, 2, false, game.gameFlag, 7, 1}};
    for (const Step& s : steps) {
        if (s.add) {
            game.AddBallInGaming(s.num, s.isBase, s.flag);
        } else {
            game.ReduceBallInGaming(s.num, s.isBase, s.flag);
        }
        EXPECT_EQ(game.mBallCount, s.base);
        EXPECT_EQ(game.m_BallCountExtra, s.extra);
    }
    EXPECT_EQ(game.m_BallCountText->text, "x7 +1");
    game.SetBallCountText(12, 3);
    EXPECT_EQ(game.m_BallCountText->text, "x12 +3");
    EXPECT_TRUE(game.m_BallCountText->GetNode().ActiveSelf());
    // With no balls at all the label is hidden rather than showing a zero.
    game.SetBallCountText(0, 0);
    EXPECT_FALSE(game.m_BallCountText->GetNode().ActiveSelf());
}

TEST_F(RoundCycle, PauseHoldsTheBallsAndResumeReleasesThem) {
    BrickGame& game = Start({{}, {}, {}}, 3);
    // Pausing takes effect only during a shot; while aiming it changes nothing.
    game.Pause();
    EXPECT_EQ(game.mGameState, GameState::Aiming);
    game.StartShooting({540.0f, 1300.0f});
    Frames(5);
    game.Pause();
    ASSERT_EQ(game.mGameState, GameState::Pause);
    const engine::Vec2 before = game.mBalls[1]->LocalPosition();
    // Thirty frames cover two launch gaps of 14, so a launch timer that kept running would have
    // added a ball.
    Frames(30);
    EXPECT_EQ(game.mBalls.size(), 2u);  // the launch waits too
    EXPECT_EQ(game.mBalls[1]->LocalPosition(), before);
    game.Resume();
    EXPECT_EQ(game.mGameState, GameState::Shootting);
    Frames(5);
    EXPECT_GT(game.mBalls[1]->LocalPosition().y, before.y);
    game.Resume();
    EXPECT_EQ(game.mGameState, GameState::Shootting);
}

TEST_F(RoundCycle, ReviveClearsTheThreeLowestRowsThatMatter) {
    // The in-memory store is installed before GameData is reset and given its gems, so the test
    // works on its own empty storage.
    engine::PlayerStorage::Install(engine::KeyValueStorage::OpenInMemory());
    GameData::ResetForTests();
    GameData::GetInstance().SetGems(500);
    // Row 0 holds only a ray brick, so rows 1 to 3 are taken; row 4 keeps its square.
    BrickGame& game = Start({{"1;9"}, {"1;9"}, {"", "1;9"}, {"1;9"}, {"7"}}, 1);
    game.Revive();
    EXPECT_EQ(GameData::GetInstance().GetGems(), 500);  // only after a loss
    game.mGameState = GameState::GameOver;
    game.Revive();
    EXPECT_EQ(GameData::GetInstance().GetGems(), 300);
    EXPECT_EQ(game.mGameState, GameState::Aiming);
    EXPECT_TRUE(game.BrickAt(1, 0)->erased);
    EXPECT_TRUE(game.BrickAt(2, 1)->erased);
    EXPECT_TRUE(game.BrickAt(3, 0)->erased);
    EXPECT_FALSE(game.BrickAt(4, 0)->erased);
    // With the ray brick gone too, the next revive leaves nothing to clear.
    game.BrickAt(0, 0)->ClearBrick(HitType::Normal);
    // The state is set by hand because Revive does nothing, and takes no gems, unless the game is
    // lost.
    game.mGameState = GameState::GameOver;
    game.Revive();
    // Rows 0 to 3 have no standing brick left, so the square in row 4 is now among the lowest rows
    // that matter. Clearing it empties the board, which completes the game instead of returning to
    // aiming.
    EXPECT_TRUE(game.BrickAt(4, 0)->erased);
    EXPECT_EQ(game.mGameState, GameState::Completed);
    // The checks above are all EXPECT, so a failed one still reaches this cleanup and the next
    // test does not inherit the gems or the store.
    GameData::ResetForTests();
    engine::PlayerStorage::Install(nullptr);
}

}  // namespace
}  // namespace rebound
