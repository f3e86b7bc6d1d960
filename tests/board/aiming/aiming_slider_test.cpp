#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "board/AimingLine.h"
#include "board/BrickGame.h"
#include "board/aiming/AimingSliderControl.h"
#include "board/harness/BoardSimulation.h"
#include "engine/core/Node.h"
#include "tests/board/SheetText.h"

namespace rebound {
namespace {

TEST(AimingSlider, HandleValuesAimFromFlatLeftThroughUpToFlatRight) {
    struct Case {
        float v;
        engine::Vec2 direction;
    };
    // The halves are not mirror images: halfway left aims at 45°, halfway right at about 50°.
    const Case cases[] = {{-1.2f, {-1.0f, 0.0f}},
                          {-0.6f, {-0.5f, 0.5f}},
                          {0.0f, {0.0f, 1.0f}},
                          {0.6f, {0.5f, 0.6f}},
                          {1.1f, {11.0f / 12.0f, 0.1f}}};
    for (const Case& c : cases) {
        const engine::Vec2 d = AimingSliderControl::Direction(c.v);
        EXPECT_NEAR(d.x, c.direction.x, 1e-5f) << c.v;
        EXPECT_NEAR(d.y, c.direction.y, 1e-5f) << c.v;
    }
}

// The slider under the board of a started game, driven through the pointer.
class AimingSliderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sim.StartLevel(test::SheetText({{"1;5"}, {}, {}}), 3));
        slider = &AimingSliderControl::Build(sim.Canvas(), center, width);
        slider->brickGame = &sim.Game();
    }
    // The canvas point of handle value v.
    engine::Vec2 At(float v) const {
        return center + engine::Vec2{v / AimingSliderControl::MAX_X * width / 2.0f, 0.0f};
    }
    void Frame() { sim.RunFrame(); }

    BoardSimulation sim{4};
    const engine::Vec2 center{540.0f, 120.0f};
    const float width = 600.0f;
    AimingSliderControl* slider = nullptr;
};

TEST_F(AimingSliderTest, DraggingAimsTheLineAndLettingGoFires) {
    BrickGame& game = sim.Game();
    auto& input = sim.Loop().Input();
    input.PushPointerDown(At(0.0f));
    input.PushPointerDrag(At(-0.6f));
    Frame();
    AimingLine& line = *game.m_AimingLine;
    ASSERT_TRUE(line.IsShown());
    const engine::Vec2 d = (line.shootTarget() - engine::Vec2{540.0f, 15.0f}).Normalized();
    EXPECT_NEAR(std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>, 135.0f, 0.01f);
    EXPECT_NEAR(slider->handle->Transform().localPosition.x, -150.0f, 1e-3f);
    input.PushPointerUp(At(-0.6f));
    Frame();
    EXPECT_EQ(game.mGameState, GameState::Shootting);
    EXPECT_FALSE(line.IsShown());
}

TEST_F(AimingSliderTest, APressOutsideTheRangeAimsAtNothingAndFiresNothing) {
    BrickGame& game = sim.Game();
    auto& input = sim.Loop().Input();
    // The control is wider than the handle's range: its ends take the press but not the aim.
    input.PushPointerDown(At(1.25f));
    input.PushPointerUp(At(1.25f));
    Frame();
    EXPECT_EQ(game.mGameState, GameState::Aiming);
    EXPECT_FALSE(game.m_AimingLine->IsShown());
}

}  // namespace
}  // namespace rebound
