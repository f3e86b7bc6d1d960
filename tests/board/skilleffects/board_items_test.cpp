/*
 * Checks the bomb, the iron wall, the ray item and the item gift on a simulated board. Tests lay
 * out a grid with StartGrid, where a cell text such as "1;9" is a square numbered 9, run an effect
 * and read back bricks, sounds or the log. The bomb goes off through its brick's own skill, while
 * items come from Make and are cast with no ball or brick. Wall placement is also tested alone
 * through InitPosIndex, over many seeds, because where the wall starts is a random choice.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "board/bricks/IronBrick.h"
#include "board/skilleffects/EffectType.h"
#include "board/skilleffects/IronBrickEffect.h"
#include "engine/core/Random.h"
#include "tests/board/skilleffects/effect_board.h"

namespace rebound::testing {
namespace {

// Plain ints, because Passive and Make take effect ids as int.
constexpr int kBomb = static_cast<int>(EffectType::Bomb);
constexpr int kRayItem = static_cast<int>(EffectType::Ray);
constexpr int kIronWall = static_cast<int>(EffectType::IronBrick);
constexpr int kObtain = static_cast<int>(EffectType::ObtainItem);

using BoardItems = EffectBoard;

TEST_F(BoardItems, ABombReducesItsRectangleCutAtTheBoardsEdges) {
    struct Case {
        int row, col;
    };
    constexpr int kLines = 6;
    // A corner, the right edge, the top row and the interior: the first three cut the 3 by 3
    // rectangle, the last leaves it whole.
    for (const Case& c : {Case{0, 0}, Case{3, 10}, Case{5, 5}, Case{2, 4}}) {
        SCOPED_TRACE(::testing::Message() << "bomb at " << c.row << ", " << c.col);
        // Must be set before StartGrid, since the skill factory looks a brick's type up in this
        // map when the board asks for its skill.
        passives = {{static_cast<int>(BrickType::Bomb),
                     {SkillTriggerType::BrickClear, kBomb, "row:3,col:3,number:5"}}};
        std::map<std::pair<int, int>, std::string> cells;
        for (int r = 0; r < kLines; ++r) {
            for (int col = 0; col < 11; ++col) cells[{r, col}] = "1;9";
        }
        cells[{c.row, c.col}] = "13;2";
        StartGrid(kLines, cells, 1);
        // SetUp resets the counts once per test, not per case, so without this the second bomb
        // would find the first one's sound still counted.
        BoardSound::ResetCounts();

        // Takes the bomb's whole number of 2, which clears it and so fires its BrickClear skill.
        At(c.row, c.col).ReduceNum(2, HitType::Normal);

        for (int r = 0; r < kLines; ++r) {
            for (int col = 0; col < 11; ++col) {
                // The bomb's own cell lost its number to the hit, not to the blast.
                if (r == c.row && col == c.col) continue;
                const bool inside = std::abs(r - c.row) <= 1 && std::abs(col - c.col) <= 1;
                // One blast takes 5, so 9 becomes 4 inside the rectangle. A neighbour reached
                // twice would not read 4.
                EXPECT_EQ(At(r, col).m_Number, inside ? 4 : 9) << r << ", " << col;
            }
        }
        EXPECT_EQ(BoardSound::PlayCount("bomb"), 1);
        // A bomb blasts once, even if its skill is cast again.
        AffectList again{std::any{}, &At(c.row, c.col)};
        At(c.row, c.col).m_Skill->CastSkill(Game(), again);
        // Picks a neighbour that is on the board: the row below the bomb, or row 1 for a bomb in
        // row 0, which has none below.
        const int r = c.row == 0 ? 1 : c.row - 1;
        EXPECT_EQ(At(r, c.col).m_Number, 4);
    }
}

// Collects the starts drawn over 200 seeds and compares the whole set, so it fails both on a start
// that is not allowed and on an allowed one that never comes up.
TEST_F(BoardItems, TheIronWallStandsBesideTheLaunchColumn) {
    BrickGame& game = StartGrid(6, {{{5, 5}, "1;9"}}, 1);
    IronBrickEffect wall("brickNum:3");
    struct Case {
        float emissionX;
        std::set<int> starts;
    };
    // Launch column 6 counted from 1: the wall keeps to its left. Launch column 2: to its right, ending
    // at column 9 at the latest.
    const Case cases[] = {{540.0f, {0, 1}}, {100.0f, {2, 3, 4, 5, 6, 7}}};
    for (const Case& c : cases) {
        game.mEmissionX = c.emissionX;
        std::set<int> seen;
        for (std::uint32_t seed = 1; seed <= 200; ++seed) {
            engine::Random::InitState(seed);
            const IronBrickEffect::Span span = wall.InitPosIndex(game);
            EXPECT_EQ(span.length, 3);
            seen.insert(span.start);
        }
        EXPECT_EQ(seen, c.starts) << c.emissionX;
    }
}

// Tries widths up to 12, more than the 11 columns, from launch points that include both ends of
// the board.
TEST_F(BoardItems, AWallThatCannotFitIsCutAndNeverCoversTheLaunchColumn) {
    BrickGame& game = StartGrid(6, {{{5, 5}, "1;9"}}, 1);
    for (float x : {0.0f, 15.0f, 100.0f, 540.0f, 700.0f, 960.0f, 1065.0f, 1080.0f}) {
        game.mEmissionX = x;
        // Launch column counted from 1. The clamp matters at x = 0, where the ceiling is 0 and has
        // to become column 1.
        const int a = std::clamp(static_cast<int>(std::ceil(x * 11.0f / 1080.0f)), 1, 11);
        for (int n = 1; n <= 12; ++n) {
            IronBrickEffect wall("brickNum:" + std::to_string(n));
            for (std::uint32_t seed = 1; seed <= 20; ++seed) {
                engine::Random::InitState(seed);
                const IronBrickEffect::Span span = wall.InitPosIndex(game);
                SCOPED_TRACE(::testing::Message() << "x " << x << " n " << n << " start " << span.start);
                EXPECT_GE(span.start, 0);
                EXPECT_LE(span.start + span.length, 11);
                // The wall gets at most the wider side of the launch column. For x = 100, a is 2,
                // the right side has 9 columns and the left 1, so n = 12 is cut to 9.
                EXPECT_EQ(span.length, std::min(n, std::max(11 - a, a - 1)));
                // The span is half open and counted from 0, so the launch column is index a - 1.
                const bool coversLaunch = span.start <= a - 1 && a - 1 < span.start + span.length;
                EXPECT_FALSE(coversLaunch);
            }
        }
    }
}

TEST_F(BoardItems, TheIronWallKeepsBricksInItsWayAndClearsItselfWhenTheBallsAreBack) {
    // The add-ball brick stands in the wall's way at column 1. The square at column 8 keeps the
    // level going and is out of the path of the straight-up shot, which passes column 5.
    BrickGame& game = StartGrid(6, {{{0, 1}, "6"}, {{5, 8}, "1;9"}}, 1);
    Brick& addBall = At(0, 1);
    auto wall = Make(kIronWall, "brickNum:3");
    CastItem(*wall);

    std::vector<Brick*> irons;
    for (int col = 0; col < 11; ++col) {
        Brick* brick = game.BrickAt(0, col);
        if (brick && brick->m_Type == BrickType::Iron) irons.push_back(brick);
    }
    EXPECT_EQ(game.BrickAt(0, 1), &addBall);
    // A wall of 3 starting at column 0 or 1 covers column 1 either way, so the occupied cell
    // leaves two for iron.
    ASSERT_EQ(irons.size(), 2u);
    for (Brick* iron : irons) {
        EXPECT_TRUE(dynamic_cast<IronBrick&>(*iron).IsItemMade());
        EXPECT_EQ(iron->Transform().localPosition, game.CellCenter(0, iron->col));
    }
    EXPECT_EQ(BoardSound::PlayCount("iron_brick_generate"), 1);

    // Columns are copied before the shot because the iron bricks go back to their pool during it,
    // after which their pointers no longer describe this wall.
    std::vector<int> wallCols;
    for (const Brick* iron : irons) wallCols.push_back(iron->col);
    ASSERT_TRUE(ShootStraightUp().ended);
    // Cleared when the balls were back, and gone to their pool with the move-down.
    for (const int col : wallCols) {
        const Brick* left = game.BrickAt(0, col);
        EXPECT_TRUE(!left || left->m_Type != BrickType::Iron) << col;
    }
    EXPECT_EQ(game.BrickAt(0, 1), &addBall);
}

TEST_F(BoardItems, TheRayItemDropsRayBricksIntoEmptyCellsOfRowsOneToTwelve) {
    std::set<BrickType> kinds;
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        std::map<std::pair<int, int>, std::string> cells{{{0, 0}, "6"}};
        // Puts one square in each row from 1 to 13, on a diagonal that wraps at 11 (row 12 has it
        // in column 1), so a drop onto an occupied cell can show in any row. Row 13 lies just past
        // the allowed range.
        for (int r = 1; r < 14; ++r) cells[{r, r % 11}] = "1;9";
        BrickGame& game = StartGrid(14, cells, 1);
        // Seeded after the grid is built, so building the level cannot shift the item's draws.
        engine::Random::InitState(seed);
        auto item = Make(kRayItem, "posNum:5");
        CastItem(*item);
        int made = 0;
        for (int r = 0; r < game.GridRowCount(); ++r) {
            for (int col = 0; col < 11; ++col) {
                Brick* brick = game.BrickAt(r, col);
                if (!brick ||
                    (brick->m_Type != BrickType::HorizontalRay && brick->m_Type != BrickType::VerticalRay))
                    continue;
                ++made;
                kinds.insert(brick->m_Type);
                EXPECT_GE(r, 1);
                EXPECT_LE(r, 12);
                EXPECT_EQ(brick->Transform().localPosition, game.CellCenter(r, col));
            }
        }
        EXPECT_EQ(made, 5);
        EXPECT_EQ(At(0, 0).m_Type, BrickType::AddBall);
        for (int r = 1; r < 14; ++r) EXPECT_EQ(At(r, r % 11).m_Type, BrickType::Square);
    }
    // Both ray kinds have to turn up over the ten seeds; a single cast need not give both.
    EXPECT_EQ(kinds.size(), 2u);
}

// Casts the same effect twice in each case. The second cast must do nothing, even when the first
// one failed.
TEST_F(BoardItems, ObtainItemGivesOnceThroughTheInventoryHook) {
    struct Case {
        bool installed;
        bool known;
        const char* error;
    };
    // In order: the gift succeeds, the hook refuses the id ("no such item: 104"), and no hook is
    // installed.
    const Case cases[] = {
        {true, true, nullptr}, {true, false, "没有该物品：104"}, {false, false, "no inventory"}};
    for (const Case& c : cases) {
        StartGrid(6, {{{5, 5}, "1;9"}}, 1);
        std::vector<std::pair<int, int>> given;
        // The hook is static and the last case's lambda refers to that case's own list, so it has
        // to go before the next case runs.
        ObtainItemEffect::sAddItem = {};
        if (c.installed) {
            ObtainItemEffect::sAddItem = [&given, &c](int id, int num) {
                given.emplace_back(id, num);
                return c.known;
            };
        }
        logged.clear();
        auto obtain = Make(kObtain, "itemId:104,itemNum:2");
        CastItem(*obtain);
        CastItem(*obtain);
        EXPECT_EQ(given.size(), c.installed ? 1u : 0u);
        if (c.installed) {
            EXPECT_EQ(given[0], (std::pair{104, 2}));
        }
        if (c.error) {
            // Exactly one line for two casts: a failed gift also counts as used, and is neither
            // retried nor reported again.
            EXPECT_EQ(Logged(c.error), 1) << c.error;
        } else {
            EXPECT_EQ(Logged("ObtainItemEffect"), 0);
            EXPECT_EQ(Logged("没有该物品"), 0);
        }
    }
}

}  // namespace
}  // namespace rebound::testing
