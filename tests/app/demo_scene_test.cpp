/*
 * Checks the demo scene by drawing it offscreen and reading pixels back. The fixture builds the
 * scene, a GameLoop feeds it input where a test needs movement, and Draw renders the state of that
 * moment. A test that changes the scene must therefore draw again before it looks at a pixel.
 */
#include <gtest/gtest.h>

#include "app/DemoScene.h"
#include "engine/app/GameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/OffscreenTarget.h"

namespace rebound {
namespace {

using engine::Color;
using engine::Vec2;

TEST(DemoScene, BrickColoursRampFromRedAtOneToPurpleAtTheTop) {
    struct Case {
        int number;
        std::uint32_t rgb;
    };
    // Both ends of each colour band: 1 to 4, 5 to 7, 8 to 10, 11 to 13, and 14 upwards. 0 and 99
    // take the colour of the nearest band.
    const Case cases[] = {{1, 0xD92E11},  {4, 0xD92E11},  {5, 0xD79C04},  {7, 0xD79C04},
                          {8, 0x1CBC27},  {10, 0x1CBC27}, {11, 0x1E55CC}, {13, 0x1E55CC},
                          {14, 0x661AC6}, {0, 0xD92E11},  {99, 0x661AC6}};
    for (const Case& c : cases) EXPECT_EQ(DemoScene::BrickColor(c.number), Color::Rgb(c.rgb)) << c.number;
    EXPECT_EQ(DemoScene::CellCentre(0, 0), (Vec2{60, 60}));
    // The column gives x and the row gives y, 96 units apart: row 13, column 10 is at (1020,
    // 1308).
    EXPECT_EQ(DemoScene::CellCentre(13, 10), (Vec2{60 + 96 * 10, 60 + 96 * 13}));
}

class DemoSceneFrame : public ::testing::Test {
protected:
    DemoSceneFrame() {
        // The clock is shared by the whole process, so it is reset here and again in the
        // destructor to keep one test's frames out of the next.
        engine::Time::Reset();
        DemoScene::Build(scene.Root());
    }
    ~DemoSceneFrame() override { engine::Time::Reset(); }

    void Draw() { target.Draw(engine::BuildDrawList(scene.Root())); }
    Color At(Vec2 p) const { return target.PixelAt(static_cast<int>(p.x), static_cast<int>(p.y)); }
    // Scans the box pixel by pixel up to the first near-white one. The limit of 230 leaves room
    // for smoothed edges, and no glyph shape has to be known.
    bool AnyWhite(Vec2 lowerLeft, Vec2 size) const {
        for (int y = 0; y < static_cast<int>(size.y); ++y) {
            for (int x = 0; x < static_cast<int>(size.x); ++x) {
                const Color c = At(lowerLeft + Vec2{static_cast<float>(x), static_cast<float>(y)});
                if (c.r > 230 && c.g > 230 && c.b > 230) return true;
            }
        }
        return false;
    }

    engine::Scene scene;
    engine::OffscreenTarget target;
};

TEST_F(DemoSceneFrame, DrawsTheNumberedGridAndTheTitle) {
    Draw();
    for (int row = 0; row < DemoScene::ROWS; ++row) {
        for (int col : {0, 5, 10}) {
            const Vec2 centre = DemoScene::BOARD_ORIGIN + DemoScene::CellCentre(row, col);
            // Left of the number, inside the rounded corners.
            EXPECT_EQ(At(centre + Vec2{-36, 0}), DemoScene::BrickColor(DemoScene::BrickNumber(row)))
                << row << "," << col;
            // Cells are 96 apart, so 44 out on both axes is still within the cell's square of 48,
            // but outside the rounded corner.
            EXPECT_NE(At(centre + Vec2{-44, -44}), DemoScene::BrickColor(DemoScene::BrickNumber(row)))
                << "rounded corner at " << row << "," << col;
            EXPECT_TRUE(AnyWhite(centre - Vec2{30, 30}, {60, 60})) << "number at " << row << "," << col;
        }
    }
    EXPECT_EQ(At({5, 5}), DemoScene::BACKGROUND);
    EXPECT_TRUE(AnyWhite({40, 1740}, {1000, 100})) << "the title";
}

TEST_F(DemoSceneFrame, TheBallFollowsADrag) {
    engine::GameLoop loop(scene);
    // Both points lie in the launch area below the board, where nothing else is drawn.
    const Vec2 first{800, 150};
    const Vec2 second{300, 200};
    // Press and drag are queued together and both handled by the one frame that follows.
    loop.Input().PushPointerDown({200, 1000});
    loop.Input().PushPointerDrag(first);
    loop.RunFrame(engine::Time::FIXED_DELTA_TIME);
    Draw();
    EXPECT_TRUE(AnyWhite(first - Vec2{2, 2}, {4, 4}));

    loop.Input().PushPointerDrag(second);
    loop.Input().PushPointerUp(second);
    loop.RunFrame(engine::Time::FIXED_DELTA_TIME);
    Draw();
    EXPECT_TRUE(AnyWhite(second - Vec2{2, 2}, {4, 4}));
    // The ball has left its old place, and nothing of the previous picture remains there.
    EXPECT_EQ(At(first), DemoScene::BACKGROUND);
}

}  // namespace
}  // namespace rebound
