/*
 * Checks the rules of ClassicRowGenerator by generating many rows from fixed random seeds. Play
 * builds a whole game with one generator, since the spacing of ray bricks and doubled numbers runs
 * across rows; the tests then scan the rows for counts, gaps and positions. Other tests call
 * NextRow directly, to hold the round fixed, to start at a late round or to block some of the
 * cells. The random state is shared, so each test seeds it before drawing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "board/BrickType.h"
#include "board/generation/ClassicRowGenerator.h"
#include "engine/core/Random.h"

namespace rebound {
namespace {

constexpr int COLS = 11;
constexpr int SEEDS = 60;
// Rounds 0 to 129 go past round 120, where ceil((round + 1) / 60) becomes 3, so three different
// limits for doubled bricks are covered.
constexpr int ROWS_PER_GAME = 130;
using Cell = ClassicRowGenerator::Cell;

const std::vector<bool> ALL_FREE(COLS, true);

bool IsRay(int type) {
    return type == static_cast<int>(BrickType::HorizontalRay) ||
           type == static_cast<int>(BrickType::VerticalRay) || type == static_cast<int>(BrickType::CrossRay);
}

// Takes a plain function pointer, so only lambdas without captures can be passed. Code that needs
// the round in its predicate calls std::count_if itself.
int Count(const std::vector<Cell>& row, bool (*pred)(int)) {
    return static_cast<int>(
        std::count_if(row.begin(), row.end(), [pred](const Cell& c) { return pred(c.type); }));
}

/// Every row of a long game, one per round, with all cells free.
struct Game {
    std::vector<std::vector<Cell>> rows;
};

// The seed fixes the whole game, so a failing seed can be replayed alone. The rounds count from 0
// and go to one generator in order, because it carries its spacing from row to row.
Game Play(std::uint32_t seed, int rowCount) {
    engine::Random::InitState(seed);
    ClassicRowGenerator generator;
    generator.Reset(COLS);
    Game game;
    for (int round = 0; round < rowCount; ++round) game.rows.push_back(generator.NextRow(round, ALL_FREE));
    return game;
}

TEST(ClassicRows, EveryRowHasOneAddBallAndTheCellCountOfItsStage) {
    for (std::uint32_t seed = 1; seed <= SEEDS; ++seed) {
        const Game game = Play(seed, ROWS_PER_GAME);
        for (int round = 0; round < ROWS_PER_GAME; ++round) {
            const auto& row = game.rows[static_cast<std::size_t>(round)];
            const int stage = ClassicRowGenerator::Stage(round);
            EXPECT_EQ(Count(row, [](int t) { return t == static_cast<int>(BrickType::AddBall); }), 1)
                << "seed " << seed << " round " << round;
            EXPECT_LE(Count(row, IsRay), 1);
            // Counts every occupied cell, the add-ball and a ray included, so the stage limits
            // apply to the whole row.
            const int filled = Count(row, [](int t) { return t > 0; });
            EXPECT_GE(filled, ClassicRowGenerator::CModeN_Min[static_cast<std::size_t>(stage)]);
            EXPECT_LE(filled, ClassicRowGenerator::CModeN_Max[static_cast<std::size_t>(stage)]);
            for (const Cell& cell : row) {
                const bool known = cell.type == 0 || (cell.type >= 1 && cell.type <= 6) || IsRay(cell.type);
                EXPECT_TRUE(known) << cell.type;
            }
        }
    }
}

TEST(ClassicRows, RayBricksComeEveryThreeToSixRows) {
    std::set<int> gaps;
    for (std::uint32_t seed = 1; seed <= SEEDS; ++seed) {
        const Game game = Play(seed, ROWS_PER_GAME);
        // Starting at -1 makes the first gap round + 1: a first ray in round 2 gives 3, the
        // smallest gap allowed.
        int last = -1;
        for (int round = 0; round < ROWS_PER_GAME; ++round) {
            if (Count(game.rows[static_cast<std::size_t>(round)], IsRay) == 0) continue;
            // The first gap is counted from before the first row.
            const int gap = round - last;
            EXPECT_GE(gap, 3) << "seed " << seed << " round " << round;
            EXPECT_LE(gap, 6) << "seed " << seed << " round " << round;
            gaps.insert(gap);
            last = round;
        }
        // A ray in round 123 would be followed by another in round 129 at the latest, still inside
        // the game, so the last one must come after 123.
        EXPECT_GT(last, ROWS_PER_GAME - 7) << "seed " << seed;
    }
    // Each length must also occur at least once, so a generator stuck on one spacing fails.
    EXPECT_EQ(gaps, (std::set<int>{3, 4, 5, 6}));
}

TEST(ClassicRows, DoubledNumbersComeEveryThreeToFiveRowsOnTheLeftmostBricks) {
    for (std::uint32_t seed = 1; seed <= SEEDS; ++seed) {
        const Game game = Play(seed, ROWS_PER_GAME);
        int last = -1;
        for (int round = 0; round < ROWS_PER_GAME; ++round) {
            const auto& row = game.rows[static_cast<std::size_t>(round)];
            // A plain brick carries the round counted from 1. In round 0 that is 1, and a doubled
            // brick has 2.
            const int single = round + 1;
            int doubled = 0;
            // Set at the first plain brick. Empty cells are skipped, so leftmost refers to the
            // bricks present and not to the columns.
            bool singleSeen = false;
            for (const Cell& cell : row) {
                if (cell.type == 0) continue;
                if (cell.number == 2 * single) {
                    EXPECT_FALSE(singleSeen) << "a doubled brick right of a plain one, round " << round;
                    ++doubled;
                } else {
                    EXPECT_EQ(cell.number, single);
                    singleSeen = true;
                }
            }
            if (doubled == 0) continue;
            // Dividing by 60.0 keeps the fraction that the rounding up needs: round 60 gives 61 /
            // 60.0 and so 2, round 129 gives 130 / 60.0 and so 3.
            const int most = static_cast<int>(std::ceil((round + 1) / 60.0));
            EXPECT_LE(doubled, most) << "seed " << seed << " round " << round;
            const int gap = round - last;
            EXPECT_GE(gap, 3) << "seed " << seed << " round " << round;
            EXPECT_LE(gap, 5) << "seed " << seed << " round " << round;
            last = round;
        }
    }
}

TEST(ClassicRows, AboutAQuarterOfTheNumberedCellsAreTriangles) {
    int numbered = 0;
    int triangles = 0;
    for (std::uint32_t seed = 1; seed <= SEEDS; ++seed) {
        for (const auto& row : Play(seed, ROWS_PER_GAME).rows) {
            // Type 1 is the square and 2 to 5 are the triangles, so add-balls and rays stay out of
            // the share. The 60 games give 7800 rows, enough to hold the share within 0.02.
            numbered += Count(row, [](int t) { return t >= 1 && t <= 5; });
            triangles += Count(row, [](int t) { return t >= 2 && t <= 5; });
        }
    }
    EXPECT_NEAR(static_cast<double>(triangles) / numbered, 0.25, 0.02);
}

/// Rows generated at one round number until `rowsWanted` doubled rows were seen; their doubled counts.
std::set<int> DoubledCountsAt(int round, int rowsWanted) {
    // Seeding here makes the result independent of the tests and calls that ran before.
    engine::Random::InitState(77);
    ClassicRowGenerator generator;
    generator.Reset(COLS);
    std::set<int> counts;
    // The number of rows has no upper bound: the loop ends because doubled rows keep coming even
    // while the round number stays the same. Rows without a doubled brick do not count toward the
    // goal.
    for (int seen = 0; seen < rowsWanted;) {
        const auto& row = generator.NextRow(round, ALL_FREE);
        const int doubled = static_cast<int>(std::count_if(
            row.begin(), row.end(), [round](const Cell& c) { return c.number == 2 * (round + 1); }));
        if (doubled == 0) continue;
        counts.insert(doubled);
        ++seen;
    }
    return counts;
}

TEST(ClassicRows, DoubledBricksGrowWithTheRounds) {
    // ceil(60 / 60) = 1 at round 59; ceil(61 / 60) = 2 from round 60.
    EXPECT_EQ(DoubledCountsAt(59, 40), (std::set<int>{1}));
    // Both counts must appear, so the number of doubled bricks varies from 1 up to the limit and
    // is not simply the limit.
    EXPECT_EQ(DoubledCountsAt(60, 40), (std::set<int>{1, 2}));
}

// With gaps of at least three counted from round -1, round 2 is the earliest for a ray or a
// doubled number, so round 0 must have neither.
TEST(ClassicRows, TheFirstRowHasNoRayAndNoDoubledNumber) {
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        const Game game = Play(seed, 1);
        const auto& row = game.rows[0];
        EXPECT_EQ(Count(row, IsRay), 0);
        for (const Cell& cell : row) {
            if (cell.type > 0) {
                EXPECT_EQ(cell.number, 1);
            }
        }
        const int filled = Count(row, [](int t) { return t > 0; });
        EXPECT_GE(filled, 4);
        EXPECT_LE(filled, 7);
    }
}

TEST(ClassicRows, FromRoundSixtyRowsFillSevenToElevenCells) {
    engine::Random::InitState(5);
    ClassicRowGenerator generator;
    generator.Reset(COLS);
    std::set<int> fills;
    for (int i = 0; i < 400; ++i) {
        // Asks for rounds 60 to 459 without playing the earlier ones. The 400 rows give each of
        // the five fill counts ample chance to turn up, and 11 is a row without a gap.
        const auto& row = generator.NextRow(60 + i, ALL_FREE);
        fills.insert(Count(row, [](int t) { return t > 0; }));
    }
    EXPECT_EQ(fills, (std::set<int>{7, 8, 9, 10, 11}));
}

TEST(ClassicRows, OnlyFreeCellsGetBricksAndOnlyCreatedBricksTakeTheDoubling) {
    // The same draws twice: once with every cell free, once with the left half already taken.
    constexpr int FIRST_FREE = 6;
    std::vector<bool> rightHalf(COLS, false);
    for (int c = FIRST_FREE; c < COLS; ++c) rightHalf[static_cast<std::size_t>(c)] = true;
    int doubledRows = 0;
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
        // Each side needs a generator of its own, since both carry their row spacing through the
        // twelve rounds.
        ClassicRowGenerator all;
        ClassicRowGenerator part;
        all.Reset(COLS);
        part.Reset(COLS);
        for (int round = 0; round < 12; ++round) {
            const int single = round + 1;
            // Fewer than 100 rounds are played, so seed * 100 + round is different for each row.
            // The same state is set again before the second call; otherwise the two generators
            // would draw different rows.
            engine::Random::InitState(seed * 100 + static_cast<std::uint32_t>(round));
            const std::vector<Cell> full = all.NextRow(round, ALL_FREE);
            engine::Random::InitState(seed * 100 + static_cast<std::uint32_t>(round));
            const std::vector<Cell>& some = part.NextRow(round, rightHalf);
            // Before round 60 a doubled row doubles one brick: the leftmost one created.
            const bool doubledRow = std::any_of(full.begin(), full.end(),
                                                [single](const Cell& c) { return c.number == 2 * single; });
            doubledRows += doubledRow ? 1 : 0;
            bool firstCreated = true;
            for (int c = 0; c < COLS; ++c) {
                const Cell& b = some[static_cast<std::size_t>(c)];
                if (c < FIRST_FREE) {
                    EXPECT_EQ(b, Cell{});
                    continue;
                }
                EXPECT_EQ(b.type, full[static_cast<std::size_t>(c)].type);
                if (b.type == 0) continue;
                // If the doubling fell on column 1 of the full row, that cell is blocked here, and
                // the first brick from column 6 on must take it instead.
                EXPECT_EQ(b.number, doubledRow && firstCreated ? 2 * single : single)
                    << "seed " << seed << " round " << round << " col " << c;
                firstCreated = false;
            }
        }
    }
    // Makes sure the doubling was really met. With gaps of at most five, it comes in rounds 4 and
    // 9 at the latest, so each seed gives at least two such rows.
    EXPECT_GT(doubledRows, 100);
}

}  // namespace
}  // namespace rebound
