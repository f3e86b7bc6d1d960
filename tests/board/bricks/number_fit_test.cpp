#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/Brick.h"
#include "board/BrickGame.h"
#include "board/BrickNumberFit.h"
#include "board/harness/BoardSimulation.h"
#include "engine/core/Node.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Text.h"
#include "engine/render/TextMetrics.h"
#include "ui/SceneUtil.h"

namespace rebound {
namespace {

// Squares with counts of one to seven digits and triangles (whose label is the small circle inside their
// solid half) with one to six, side by side, so that a number running over its cell shows in the gap next to
// it.
constexpr const char* kSheet = R"({"excel":[
{"1":"1;7","3":"1;123","5":"1;1234","7":"1;98765","9":"1;1234567"},
{},
{"1":"2;7","3":"3;123","5":"4;1234","7":"5;98765","9":"2;123456"},
{},{},{},{},{},{},{},{},{},{}]})";

struct Numbered {
    Brick* brick;
    const engine::Text* label;
};

// Every brick of the board with its number label, the ten of the sheet.
std::vector<Numbered> NumberedBricks(const BoardSimulation& sim) {
    std::vector<Numbered> found;
    for (const auto& row : sim.Game().GetBricks()) {
        for (Brick* brick : row) {
            if (brick)
                found.push_back(
                    {brick, SceneUtil::FindChildComponent<engine::Text>(&brick->GetNode(), "number")});
        }
    }
    return found;
}

class NumberFit : public ::testing::Test {
protected:
    void SetUp() override {
        if (!engine::PreferredTextSize("8", 40, true)) GTEST_SKIP() << "DejaVu Sans is not installed";
        std::string error;
        ASSERT_TRUE(sim.StartLevel(kSheet, 5, &error)) << error;
        sim.RunFrame();
    }

    BoardSimulation sim{3};
};

TEST_F(NumberFit, EveryNumberStaysInsideItsLabelAndShortOnesKeepTheBricksSize) {
    const std::vector<Numbered> numbered = NumberedBricks(sim);
    ASSERT_EQ(numbered.size(), 10u);
    for (const auto& [brick, label] : numbered) {
        ASSERT_NE(label, nullptr);
        SCOPED_TRACE(label->text);
        const float width = label->GetNode().Transform().sizeDelta.x;
        const auto need = engine::PreferredTextSize(label->text, label->fontSize, label->bold);
        ASSERT_TRUE(need);
        EXPECT_LE(need->x, width - 2.0f * BrickNumberFit::MARGIN);
        if (label->text.size() <= 2) {
            EXPECT_EQ(label->fontSize, brick->m_NumberFontSize);
        }
    }
}

TEST_F(NumberFit, AHitThatDropsADigitGrowsTheNumberBack) {
    Brick* brick = sim.Game().GetBricks().back()[4];
    ASSERT_NE(brick, nullptr);
    const engine::Text* label = SceneUtil::FindChildComponent<engine::Text>(&brick->GetNode(), "number");
    const int small = label->fontSize;
    EXPECT_LT(small, brick->m_NumberFontSize);
    brick->SetNumber(999, HitType::Normal);
    EXPECT_EQ(label->fontSize, brick->m_NumberFontSize);
    brick->SetNumber(1000, HitType::Normal);
    EXPECT_EQ(label->fontSize, small);
}

// A board nobody sees (sim, dump-board, solve) has no use for fitted numbers, and measuring them would open
// the font library in commands that never draw: its labels keep the brick's own size, long numbers too.
TEST(NumberFitNeverDrawn, ABoardNeverDrawnMeasuresNoNumber) {
    BoardSimulation sim(3, BoardSimulation::Clock::Fake, BoardSimulation::Frames::NeverDrawn);
    std::string error;
    ASSERT_TRUE(sim.StartLevel(kSheet, 5, &error)) << error;
    const std::vector<Numbered> numbered = NumberedBricks(sim);
    ASSERT_EQ(numbered.size(), 10u);
    for (const auto& [brick, label] : numbered) {
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->fontSize, brick->m_NumberFontSize) << label->text;
    }
}

TEST_F(NumberFit, NoDigitSpillsIntoTheGapBetweenCells) {
    engine::OffscreenTarget target;
    target.Draw(engine::BuildDrawList(sim.Canvas().Parent() ? *sim.Canvas().Parent() : sim.Canvas()));
    const engine::Color board{24, 26, 38, 255};
    for (Brick* brick : sim.Game().GetBricks().back()) {
        if (!brick) continue;
        const engine::Vec2 c = brick->Transform().WorldPosition();
        // The cells on either side are empty: their whole width must show the bare board.
        for (const float dx : {-60.0f, -50.0f, 50.0f, 60.0f}) {
            const engine::Vec2 p = c + engine::Vec2{dx, 0.0f};
            EXPECT_EQ(target.PixelAt(static_cast<int>(p.x), static_cast<int>(p.y)), board)
                << brick->m_Number << " at " << dx;
        }
    }
}

}  // namespace
}  // namespace rebound
