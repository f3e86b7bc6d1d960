#include <gtest/gtest.h>

#include "board/Brick.h"
#include "board/BrickGame.h"
#include "board/bricks/GearBrick.h"
#include "board/harness/BoardSimulation.h"
#include "engine/core/Node.h"
#include "engine/physics/Collider2D.h"
#include "tests/board/SheetText.h"

namespace rebound {
namespace {

using test::EmptyLines;
using test::SheetText;

class BoardModel : public ::testing::Test {
protected:
    BrickGame& Start(const std::vector<std::vector<std::string>>& lines) {
        std::string error;
        EXPECT_TRUE(sim.StartLevel(SheetText(lines), 3, &error)) << error;
        return sim.Game();
    }
    BoardSimulation sim{7};
};

TEST_F(BoardModel, VisibleRowsFollowTheSheetLength) {
    struct Case {
        int lines;
        int visible;
    };
    for (const Case c : {Case{20, 13}, Case{5, 5}, Case{13, 13}, Case{14, 13}}) {
        auto lines = EmptyLines(c.lines);
        for (auto& line : lines) line = {"1;3"};  // one square in column 0 of every row
        BrickGame& game = Start(lines);
        ASSERT_EQ(game.GridRowCount(), c.lines);
        EXPECT_EQ(game.mVisibleRowsTop, c.visible);
        for (int r = 0; r < c.lines; ++r) {
            Brick* brick = game.BrickAt(r, 0);
            ASSERT_NE(brick, nullptr) << r;
            EXPECT_EQ(brick->GetNode().ActiveSelf(), r < c.visible) << "lines " << c.lines << " row " << r;
        }
        EXPECT_EQ(game.mBrickRestCount, c.lines);
    }
}

TEST_F(BoardModel, CellsBecomeBricksInTheirCells) {
    // The last sheet line is row 0; the first the top row.
    BrickGame& game =
        Start({{"", "", "", "", "1;12"}, {}, {"1;7;99", "12;30", "25;30", "19;30", "7", "18;4", "-3;2"}});
    Brick* top = game.BrickAt(2, 4);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->GetNode().Name(), "Brick(3, 5) Square 12");
    EXPECT_EQ(top->m_Number, 12);
    EXPECT_EQ(top->Transform().localPosition, (engine::Vec2{60.0f + 96.0f * 4, 60.0f + 96.0f * 2}));

    Brick* square = game.BrickAt(0, 0);
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->m_Type, BrickType::Square);
    EXPECT_EQ(square->m_Number, 7);

    for (int col : {1, 2, 3}) {
        auto* gear = dynamic_cast<GearBrick*>(game.BrickAt(0, col));
        ASSERT_NE(gear, nullptr) << col;
        EXPECT_EQ(gear->m_Type, BrickType::Gear);
        EXPECT_EQ(gear->m_Number, 30);
        EXPECT_EQ(gear->IsOpen(), col == 3) << col;
    }
    EXPECT_EQ(game.BrickAt(0, 2)->GetNode().Name(), "Brick(1, 3) Gear 30");
    EXPECT_EQ(game.BrickAt(0, 4)->m_Type, BrickType::HorizontalRay);
    // The end marker and negative types name no template: those cells stay empty.
    EXPECT_EQ(game.BrickAt(0, 5), nullptr);
    EXPECT_EQ(game.BrickAt(0, 6), nullptr);
    // Squares and gears must be cleared; the ray brick need not.
    EXPECT_EQ(game.mBrickRestCount, 5);
}

TEST_F(BoardModel, ColourRampSpansTheLargestNumber) {
    BrickGame& game = Start({{"1;1", "1;5", "1;9", "6"}});
    EXPECT_EQ(game.mBrickNumberMax, 9);
    EXPECT_EQ(game.BrickAt(0, 0)->mCurrentColor, BrickGameBase::BRICK_COLORS[0]);
    EXPECT_EQ(game.BrickAt(0, 1)->mCurrentColor, BrickGameBase::BRICK_COLORS[2]);
    EXPECT_EQ(game.BrickAt(0, 2)->mCurrentColor, BrickGameBase::BRICK_COLORS[4]);

    game.mBrickNumberMax = 10;
    const int expected[] = {0, 0, 0, 1, 1, 2, 2, 3, 3, 4};
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(game.CalBrickColorIndex(n), expected[n - 1]) << n;
    EXPECT_EQ(game.CalBrickColorIndex(0), 0);
    EXPECT_EQ(game.CalBrickColorIndex(99), 4);

    BrickGame& flat = Start({{"1;1", "1;1"}});
    EXPECT_EQ(flat.mBrickNumberMax, 1);
    EXPECT_EQ(flat.CalBrickColorIndex(1), 0);

    // Numbers up to the largest int stay within the five colours (the sanitizer sees any overflow).
    BrickGame& big = Start({{"1;1", "1;536870913", "1;2147483647"}});
    EXPECT_EQ(big.mBrickNumberMax, 2147483647);
    EXPECT_EQ(big.CalBrickColorIndex(1), 0);
    EXPECT_EQ(big.CalBrickColorIndex(536870913), 1);
    EXPECT_EQ(big.CalBrickColorIndex(2147483647), 4);
    EXPECT_EQ(big.CalBrickColorIndex(-2147483647 - 1), 0);
}

TEST_F(BoardModel, FindBrickByObjectAndByCollider) {
    BrickGame& game = Start({{"1;4"}});
    Brick* brick = game.BrickAt(0, 0);
    ASSERT_NE(brick, nullptr);
    EXPECT_EQ(game.FindBrick(brick->GetNode()), brick);
    ASSERT_NE(brick->GetCollider(), nullptr);
    EXPECT_EQ(game.FindBrick(*brick->GetCollider()), brick);
    // A miss is remembered, not searched again.
    engine::Node& stranger = game.GetNode().CreateChild("stranger");
    EXPECT_EQ(game.FindBrick(stranger), nullptr);
    EXPECT_EQ(game.mBrickMap.count(&stranger), 1u);
}

TEST_F(BoardModel, RecyclingTwiceParksEachBrickOnce) {
    BrickGame& game = Start({{"1;4", "1;5", "7"}});
    const std::size_t squaresBefore = game.mBricksPoolDic[BrickType::Square].FreeCount();
    game.RecycleBricks();
    game.RecycleBricks();
    EXPECT_EQ(game.mBricksPoolDic[BrickType::Square].FreeCount(), squaresBefore + 2);
    EXPECT_EQ(game.mBricksPoolDic[BrickType::HorizontalRay].FreeCount(), 1u);
    // A new game takes the parked bricks back instead of making new ones.
    const std::size_t children = game.m_BrickContainer->ChildCount();
    Start({{"1;4", "1;5", "7"}});
    EXPECT_EQ(game.m_BrickContainer->ChildCount(), children);
}

TEST_F(BoardModel, ColumnSegmentsStopAtImmovableBricks) {
    BrickGame& game = Start({{"1;2", "1;2"}, {"1;2", ""}, {"10", "1;3"}});
    EXPECT_FALSE(game.CanMoveDown(*game.BrickAt(2, 0)));  // stands on an iron brick
    EXPECT_FALSE(game.CanMoveDown(*game.BrickAt(0, 0)));  // is the iron brick
    EXPECT_TRUE(game.CanMoveDown(*game.BrickAt(2, 1)));   // the segment ends at the empty cell below it
    EXPECT_TRUE(game.CanMoveDown(*game.BrickAt(0, 1)));
}

TEST_F(BoardModel, ClearTestCountsOnlyBricksThatAffectTheGame) {
    BrickGame& game = Start({{"1;2", "7", "6"}});
    EXPECT_FALSE(game.IsAllBrickClear());
    game.BrickAt(0, 0)->ClearBrick(HitType::Normal);
    EXPECT_TRUE(game.BrickAt(0, 0)->erased);
    // Every type counts for the game until the item table says otherwise, the ray brick included.
    EXPECT_FALSE(game.IsAllBrickClear());
    game.BrickAt(0, 1)->ClearBrick(HitType::Normal);
    game.BrickAt(0, 2)->ClearBrick(HitType::Normal);
    EXPECT_TRUE(game.IsAllBrickClear());
    game.mBricks.clear();
    EXPECT_TRUE(game.IsAllBrickClear());
}

}  // namespace
}  // namespace rebound
