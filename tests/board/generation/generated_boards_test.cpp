/*
 * Checks the bricks that a started game puts on the board, in the classic mode and in the one-shot
 * mode. Each test runs a seeded BoardSimulation, starts a game and reads the grid through small
 * helpers, which copy the bricks into plain records to be filtered and counted. One test also
 * plays shots until the game is over, to follow the rows as they enter and pile up.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

#include "board/Brick.h"
#include "board/BrickGame.h"
#include "board/harness/BoardSimulation.h"

namespace rebound {
namespace {

// A copy of one brick's data, so a list of these stays usable after the board changes.
struct Placed {
    int row;
    int col;
    BrickType type;
    int number;
};

std::vector<Placed> Bricks(const BrickGame& game) {
    std::vector<Placed> bricks;
    for (int r = 0; r < game.GridRowCount(); ++r) {
        for (int c = 0; c < game.m_Cols; ++c) {
            // An empty cell gives a null pointer and is left out of the list.
            if (const Brick* b = game.BrickAt(r, c)) bricks.push_back({r, c, b->m_Type, b->m_Number});
        }
    }
    return bricks;
}

std::vector<Placed> Row(const BrickGame& game, int row) {
    std::vector<Placed> bricks;
    for (const Placed& p : Bricks(game)) {
        if (p.row == row) bricks.push_back(p);
    }
    return bricks;
}

int CountType(const std::vector<Placed>& bricks, BrickType type) {
    int n = 0;
    for (const Placed& p : bricks) n += p.type == type ? 1 : 0;
    return n;
}

// Relies on the numbered types lying side by side in the enum, from Square to Down; a type
// inserted between them would count as numbered too.
bool Numbered(BrickType type) {
    return type >= BrickType::Square && type <= BrickType::Down;
}

TEST(ClassicBoard, StartsWithOneRowInTheHighestVisibleRow) {
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        BoardSimulation sim(seed);
        BrickGame& game = sim.Game();
        game.StartGame(GameMode::Classic, "");
        EXPECT_EQ(game.mGameState, GameState::Aiming);
        EXPECT_EQ(game.GridRowCount(), game.m_Rows);
        EXPECT_EQ(game.mVisibleRowsTop, game.m_Rows - 1);
        EXPECT_EQ(game.mBallCount, game.m_BallCountForClassicMode);
        const std::vector<Placed> bricks = Bricks(game);
        // Equal sizes mean that no brick lies in any other row. mVisibleRowsTop is one past the
        // row that receives new bricks.
        EXPECT_EQ(Row(game, game.mVisibleRowsTop - 1).size(), bricks.size());
        EXPECT_GE(bricks.size(), 4u);
        EXPECT_LE(bricks.size(), 7u);
        EXPECT_EQ(CountType(bricks, BrickType::AddBall), 1);
        for (const Placed& p : bricks) {
            if (Numbered(p.type)) {
                EXPECT_EQ(p.number, 1);
            }
        }
        // mBrickRestCount leaves out the one add-ball brick, so a row of seven gives 6.
        EXPECT_EQ(game.mBrickRestCount, static_cast<int>(bricks.size()) - 1);
    }
}

TEST(ClassicBoard, ANewRowEntersEveryRoundUntilABrickReachesTheBottom) {
    BoardSimulation sim(21);
    BrickGame& game = sim.Game();
    game.StartGame(GameMode::Classic, "");
    int rounds = 0;
    // Shots along the left wall leave most bricks standing, so the rows pile up.
    while (game.mGameState == GameState::Aiming && rounds < 40) {
        const auto result = sim.PlayShot({game.mEmissionX - 400.0f, 600.0f}, 600.0);
        ASSERT_TRUE(result.ended);
        ++rounds;
        EXPECT_EQ(game.mRounds, rounds);
        // The checks on a newly entered row hold only while play goes on, so the shot that ends
        // the game skips them.
        if (game.mGameState != GameState::Aiming) break;
        const std::vector<Placed> newest = Row(game, game.mVisibleRowsTop - 1);
        EXPECT_EQ(CountType(newest, BrickType::AddBall), 1) << "round " << rounds;
        for (const Placed& p : newest) {
            if (!Numbered(p.type)) continue;
            // The first row had number 1, so the row entering after shot 1 carries 2, or 4 when
            // doubled.
            EXPECT_TRUE(p.number == rounds + 1 || p.number == 2 * (rounds + 1)) << "round " << rounds;
        }
        EXPECT_TRUE(Row(game, game.mVisibleRowsTop).empty());
    }
    EXPECT_EQ(game.mGameState, GameState::GameOver);
    // A row enters at index mVisibleRowsTop - 1 and needs that many steps of one row to get down
    // to row 0.
    EXPECT_GE(rounds, game.mVisibleRowsTop - 1);
}

TEST(ClassicBoard, ARowOnlyFillsTheEmptyCellsOfItsRow) {
    BoardSimulation sim(3);
    BrickGame& game = sim.Game();
    game.StartGame(GameMode::Classic, "");
    const int top = game.mVisibleRowsTop;
    // The row at mVisibleRowsTop is still empty after the start, so its even columns can be filled
    // by hand. The 99 marks them, since a row made in the first round has only small numbers.
    for (int c = 0; c < game.m_Cols; c += 2) game.GenerateBrick(1, top, c, 99);
    game.GenerateOneRowBricks(top);
    for (int c = 0; c < game.m_Cols; c += 2) {
        ASSERT_NE(game.BrickAt(top, c), nullptr);
        EXPECT_EQ(game.BrickAt(top, c)->m_Number, 99);
    }
}

TEST(OneShootBoard, AMazeInRowsFourToTwelveWithAHundredBalls) {
    std::set<float> emissions;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        BoardSimulation sim(seed);
        BrickGame& game = sim.Game();
        game.StartGame(GameMode::OneShoot, "");
        EXPECT_EQ(game.mGameState, GameState::Aiming);
        EXPECT_EQ(game.mBallCount, 100);
        emissions.insert(game.mEmissionX);
        const float pitch = static_cast<float>(game.m_CellSize + game.m_Spacing);
        const float k = (game.mEmissionX - 540.0f) / pitch;
        // The start lies a whole number of cell pitches from x = 540, at most four to either side.
        // The cast to int drops any fraction, so a start between two cells would fail here.
        EXPECT_EQ(k, static_cast<float>(static_cast<int>(k)));
        EXPECT_LE(std::abs(k), 4.0f);
        const std::vector<Placed> bricks = Bricks(game);
        EXPECT_GT(bricks.size(), 30u);
        std::vector<Placed> bombs;
        for (const Placed& p : bricks) {
            EXPECT_GE(p.row, 4) << "seed " << seed;
            EXPECT_LE(p.row, 12) << "seed " << seed;
            if (p.type == BrickType::Bomb) bombs.push_back(p);
            if (Numbered(p.type)) {
                EXPECT_TRUE((p.number >= 10 && p.number <= 44) || p.number == 50) << p.number;
            }
        }
        EXPECT_LE(bombs.size(), 4u);
        // Compares each pair once. A difference of at most 1 in both row and column means
        // neighbours, diagonal ones included.
        for (std::size_t i = 0; i < bombs.size(); ++i) {
            for (std::size_t j = i + 1; j < bombs.size(); ++j) {
                EXPECT_FALSE(std::abs(bombs[i].row - bombs[j].row) <= 1 &&
                             std::abs(bombs[i].col - bombs[j].col) <= 1);
            }
        }
    }
    // Four steps to either side allow nine start positions, so 20 seeds should give several of
    // them.
    EXPECT_GT(emissions.size(), 3u);
}

}  // namespace
}  // namespace rebound
