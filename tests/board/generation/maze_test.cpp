/*
 * Checks maze generation as a whole and step by step, along with the random helpers and the
 * numbers drawn for bricks. A maze is a grid of ints in which 0 is an empty cell, 1 a square, 2 to
 * 5 the slanted shapes and 13 a bomb, with row 0 at the bottom. Tests of single steps start from a
 * hand-made grid and let the generator change it in place. Results depend on the shared random
 * state, so the tests seed it, or pass a seed, before they draw.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <numeric>
#include <set>
#include <vector>

#include "board/generation/MathUtil.h"
#include "board/generation/MazeGenerator.h"
#include "board/generation/OneShotNumbers.h"
#include "engine/core/Random.h"

namespace rebound {
namespace {

using Maze = MazeGenerator::Maze;
constexpr int ROWS = 9;
constexpr int COLS = 11;
constexpr int SEEDS = 300;
constexpr int BOMB = 13;

Maze Filled(int rows, int cols, int value) {
    return Maze(static_cast<std::size_t>(rows), std::vector<int>(static_cast<std::size_t>(cols), value));
}

struct Pos {
    int row;
    int col;
};

std::vector<Pos> Find(const Maze& maze, int value) {
    std::vector<Pos> found;
    for (int r = 0; r < static_cast<int>(maze.size()); ++r) {
        for (int c = 0; c < static_cast<int>(maze[static_cast<std::size_t>(r)].size()); ++c) {
            if (maze[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == value)
                found.push_back({r, c});
        }
    }
    return found;
}

// Mazes with fewer than two bombs pass as well, since there is no pair to compare. Diagonal
// neighbours count as touching.
void ExpectBombsApart(const Maze& maze, const std::string& where) {
    const std::vector<Pos> bombs = Find(maze, BOMB);
    EXPECT_LE(bombs.size(), 4u) << where;
    for (std::size_t i = 0; i < bombs.size(); ++i) {
        for (std::size_t j = i + 1; j < bombs.size(); ++j) {
            const bool touching =
                std::abs(bombs[i].row - bombs[j].row) <= 1 && std::abs(bombs[i].col - bombs[j].col) <= 1;
            EXPECT_FALSE(touching) << where;
        }
    }
}

TEST(Maze, EveryMazeHoldsOnlyBrickCellsAndAtMostFourBombsApart) {
    const std::set<int> allowed{0, 1, 2, 3, 4, 5, BOMB};
    for (std::uint32_t seed = 1; seed <= SEEDS; ++seed) {
        const Maze maze = MazeGenerator::GenerateMaze(ROWS, COLS, seed);
        const std::string where = "seed " + std::to_string(seed);
        ASSERT_EQ(maze.size(), static_cast<std::size_t>(ROWS));
        for (const auto& row : maze) {
            ASSERT_EQ(row.size(), static_cast<std::size_t>(COLS));
            for (const int cell : row) EXPECT_TRUE(allowed.count(cell)) << where << " cell " << cell;
        }
        ExpectBombsApart(maze, where);
    }
}

TEST(Maze, KeepsTheAttemptClosestToHalfTheCells) {
    // Whole-number arithmetic: 9 * 11 * 50 = 4950, and 4950 / 100 is cut from 49.5 to 49.
    constexpr int TARGET = ROWS * COLS * 50 / 100;
    ASSERT_EQ(TARGET, 49);
    long total = 0;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        const Maze chosen = MazeGenerator::GenerateMaze(ROWS, COLS, seed);
        // Replay the eight attempts from the same seed: the first strictly closest one is kept.
        engine::Random::InitState(seed);
        Maze best;
        int bestDistance = 0;
        for (int i = 0; i < MazeGenerator::ATTEMPTS; ++i) {
            Maze attempt = MazeGenerator::GenerateMaze(ROWS, COLS);
            const int distance = std::abs(MazeGenerator::CountCells(attempt, ROWS, COLS) - TARGET);
            // The strict comparison keeps the earlier of two attempts at the same distance: 47 and
            // 51 cells are both 2 away from 49, so whichever came first stays. An empty best lets
            // the first attempt in at any distance.
            if (best.empty() || distance < bestDistance) {
                best = attempt;
                bestDistance = distance;
            }
        }
        EXPECT_EQ(chosen, best) << "seed " << seed;
        total += MazeGenerator::CountCells(chosen, ROWS, COLS);
    }
    // A single maze may miss the target; only the average over the 60 seeds has to lie between 44
    // and 54.
    EXPECT_NEAR(static_cast<double>(total) / 60, TARGET, 5.0);
}

TEST(Maze, ADrawnSeedReseedsTheGeneratorSoTheMazeCanBeRepeated) {
    engine::Random::InitState(99);
    // Seed 0 makes the generator draw a seed of its own. The test goes back to state 99, makes the
    // same draw and passes the result in. The mazes match only if the drawn seed was also used to
    // reseed.
    const Maze first = MazeGenerator::GenerateMaze(ROWS, COLS, 0);
    engine::Random::InitState(99);
    const std::uint32_t drawn =
        static_cast<std::uint32_t>(engine::Random::Range(1, static_cast<int>(MazeGenerator::SEED_LIMIT) - 1));
    EXPECT_EQ(MazeGenerator::GenerateMaze(ROWS, COLS, drawn), first);
}

TEST(Maze, BlockSearchSkipsBlocksTouchingTheLastRowOrColumn) {
    struct Case {
        const char* what;
        Maze maze;
        int m;
        int n;
        // The place of the block packed in one number: its row times 256, plus its left column and
        // half its width. It is -1 when no block is found.
        int expected;
    };
    // Holds squares in rows 2 to 4 and columns 3 to 6, clear of the last row 5 and the last column
    // 7. The middle column is 3 + 4 / 2 = 5, so the result is 5 + 256 * 2 = 517.
    Maze lowered = Filled(6, 8, 0);
    for (int r = 2; r < 5; ++r) {
        for (int c = 3; c < 7; ++c) lowered[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = 1;
    }
    // Holds squares in rows and columns 1 to 4 of a 5 x 5 maze. The 4 x 4 block exists but touches
    // index 4, the last one, so it must not be reported.
    Maze cornered = Filled(5, 5, 0);
    for (int r = 1; r < 5; ++r) {
        for (int c = 1; c < 5; ++c) cornered[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = 1;
    }
    const Case cases[] = {
        {"all squares: the first block, middle column in the low byte", Filled(ROWS, COLS, 1), 8, 8, 4},
        {"a 3 x 4 block at row 2, column 3", lowered, 3, 4, (3 + 2) + 256 * 2},
        {"the only block reaches the last row and column", cornered, 4, 4, -1},
        {"too high for the maze", Filled(ROWS, COLS, 1), 9, 4, -1},
        {"no squares", Filled(ROWS, COLS, 0), 4, 4, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MazeGenerator::FindLargeBricksPosition(c.maze, static_cast<int>(c.maze.size()),
                                                         static_cast<int>(c.maze[0].size()), c.m, c.n),
                  c.expected)
            << c.what;
    }
}

TEST(Maze, RefillingAHoleLeavesItsBorderEmpty) {
    engine::Random::InitState(3);
    Maze maze = Filled(7, 7, 0);
    MazeGenerator::ReduceEmptyCells(maze, 7, 7, 5, 5);
    // Only the block at (0, 0) fits below the last row and column; its interior is rows and columns 1 to 3.
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 7; ++c) {
            const int cell = maze[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            // With these nine cells filled, every 5 x 5 block of the 7 x 7 maze contains a brick.
            // No second hole is left to refill, and the other 40 cells stay 0.
            const bool interior = r >= 1 && r <= 3 && c >= 1 && c <= 3;
            if (interior) {
                EXPECT_TRUE(cell >= 1 && cell <= 5) << r << "," << c;
            } else {
                EXPECT_EQ(cell, 0) << r << "," << c;
            }
        }
    }
}

TEST(Maze, BombsTakeSquaresOnly) {
    for (std::uint32_t seed = 1; seed <= 50; ++seed) {
        engine::Random::InitState(seed);
        Maze full = Filled(ROWS, COLS, 1);
        MazeGenerator::GenerateBombs(full, ROWS, COLS);
        // A grid full of squares has ample room, so exactly four bombs are expected here, where
        // the shared check also accepts fewer.
        EXPECT_EQ(Find(full, BOMB).size(), 4u);
        ExpectBombsApart(full, "seed " + std::to_string(seed));
    }
    // One square among eight slanted bricks: only it may become a bomb, and the call has to return
    // although four bombs cannot be placed.
    Maze one = Filled(3, 3, 2);
    one[1][1] = 1;
    MazeGenerator::GenerateBombs(one, 3, 3);
    EXPECT_EQ(Find(one, BOMB).size(), 1u);
    EXPECT_EQ(Find(one, 2).size(), 8u);
}

TEST(Maze, PathsStartInTheBottomRowAndSlantTheFacesBesideTheirDiagonalSteps) {
    // A cell reached up-left turns the square on its right into Right (3) and the one below into Left (2);
    // up-right turns the left one into Up (4) and the one below into Down (5). So each slanted face has
    // the carved cell on its left (Right), on its right (Up) or above it (Left, Down).
    int slanted = 0;
    int reachedTop = 0;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        engine::Random::InitState(seed);
        // The grid starts full of squares, so each 0 in it was carved by a path and each value
        // above 1 is a square that a path turned.
        Maze maze = Filled(ROWS, COLS, 1);
        MazeGenerator::FindPaths(maze, ROWS, COLS, 2, 0, -1);
        const auto empty = [&maze](int r, int c) {
            // The range test comes first, so asking for a cell beyond the rim gives false without
            // reading outside the maze.
            return r >= 0 && r < ROWS && c >= 0 && c < COLS &&
                   maze[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == 0;
        };
        bool bottom = false;
        bool top = false;
        for (int c = 0; c < COLS; ++c) {
            bottom = bottom || empty(0, c);
            top = top || empty(ROWS - 1, c);
        }
        EXPECT_TRUE(bottom) << "seed " << seed;
        // A path may end before the top row, so this is only counted; more than 180 of the 200
        // seeds have to get there.
        reachedTop += top ? 1 : 0;
        for (int r = 0; r < ROWS; ++r) {
            for (int c = 0; c < COLS; ++c) {
                const int cell = maze[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
                if (cell < 2) continue;
                ++slanted;
                // Rows count upward, so the cell above is at r + 1. Types 2 and 5 share the last
                // branch, because both lie below the carved cell.
                const bool faced = cell == 3   ? empty(r, c - 1)
                                   : cell == 4 ? empty(r, c + 1)
                                               : empty(r + 1, c);
                EXPECT_TRUE(faced) << "seed " << seed << " type " << cell << " at " << r << "," << c;
            }
        }
    }
    // Without this, mazes that hold no slanted bricks would pass the face check without testing
    // anything.
    EXPECT_GT(slanted, 100);
    EXPECT_GT(reachedTop, 180);
}

TEST(Maze, NextDirectionsFollowTheirWeights) {
    engine::Random::InitState(8);
    for (int cur = 0; cur < 5; ++cur) {
        // One row of weights for each current direction. A weight's share of the row's sum is the
        // chance of that next direction, so a weight of 1 in a sum of 4 would mean 0.25.
        const auto& weights = MazeGenerator::P[static_cast<std::size_t>(cur)];
        const int sum = std::accumulate(weights.begin(), weights.end(), 0);
        std::vector<int> seen(5, 0);
        constexpr int DRAWS = 20000;
        for (int i = 0; i < DRAWS; ++i) ++seen[static_cast<std::size_t>(MazeGenerator::RandomNextDir(cur))];
        for (int next = 0; next < 5; ++next) {
            const double expected = static_cast<double>(weights[static_cast<std::size_t>(next)]) / sum;
            // For 20000 draws the standard error of a share is at most sqrt(0.25 / 20000), about
            // 0.0035, so 0.015 leaves a margin of more than four standard errors.
            EXPECT_NEAR(static_cast<double>(seen[static_cast<std::size_t>(next)]) / DRAWS, expected, 0.015)
                << cur << " -> " << next;
        }
    }
}

TEST(MathUtil, WeightedIndexAndShuffle) {
    engine::Random::InitState(4);
    // An empty list gives 0, just as weights that are all zero do, so a caller must not use the
    // result as an index without knowing that the list has entries.
    EXPECT_EQ(MathUtil::RandomIndex({}), 0);
    const std::vector<int> zeros{0, 0, 0};
    EXPECT_EQ(MathUtil::RandomIndex(zeros), 0);
    // The weights add up to 100. Indices 0 to 2 have weight 0 and must not be drawn, while the
    // other four must all turn up within 2000 draws.
    const std::vector<int> gaps{0, 0, 0, 10, 40, 40, 10};
    std::set<int> drawn;
    for (int i = 0; i < 2000; ++i) drawn.insert(MathUtil::RandomIndex(gaps));
    EXPECT_EQ(drawn, (std::set<int>{3, 4, 5, 6}));
    int below = 0;
    // The argument is a percentage, so 25 should give true in about a quarter of the draws; 0 and
    // 100 are the fixed ends checked below.
    for (int i = 0; i < 10000; ++i) below += MathUtil::RandomBool(25) ? 1 : 0;
    EXPECT_NEAR(below / 10000.0, 0.25, 0.02);
    EXPECT_FALSE(MathUtil::RandomBool(0));
    EXPECT_TRUE(MathUtil::RandomBool(100));
    std::vector<int> values{1, 2, 3, 4, 5, 6, 7};
    MathUtil::RandomShuffle(std::span<int>(values));
    // Sorting a copy shows that no value was lost or repeated. The order left by the shuffle
    // itself is not checked.
    std::vector<int> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST(OneShotNumbers, RunFromTenToFortyFourOrAreFiftyAndAverageAboutTwenty) {
    long sum = 0;
    long count = 0;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        engine::Random::InitState(seed);
        // 49 is also the target cell count of a 9 x 11 maze. The 200 seeds together give 9800
        // numbers for the average.
        const std::vector<int> numbers = OneShotNumbers::Draw(49);
        ASSERT_EQ(numbers.size(), 49u);
        for (const int v : numbers) {
            EXPECT_TRUE((v >= 10 && v <= 44) || v == 50) << v;
            sum += v;
        }
        count += 49;
    }
    EXPECT_NEAR(static_cast<double>(sum) / count, 20.0, 3.0);
    EXPECT_TRUE(OneShotNumbers::Draw(0).empty());
    // A budget of 20 gives one brick a draw of up to 60, which is paid as 50 from 45 on.
    engine::Random::InitState(1);
    const int lone = OneShotNumbers::Draw(1)[0];
    // A single brick has no others to balance its number, so only the range is checked here and
    // not the average.
    EXPECT_TRUE((lone >= 10 && lone <= 44) || lone == 50);
}

}  // namespace
}  // namespace rebound
