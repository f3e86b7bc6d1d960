/*
 * Checks that sprites loaded from PNG files draw upright, take a tint, let the background through
 * where they are transparent, and draw nothing when their file is missing. The fixture paints a
 * four-colour picture with the engine itself, saves it to a temporary folder and loads it back, so
 * saving, loading and drawing must agree on which row is the top.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Scene.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/OffscreenTarget.h"
#include "tests/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr Color RED = Color::Rgb(0xFF0000);
constexpr Color GREEN = Color::Rgb(0x00FF00);
constexpr Color BLUE = Color::Rgb(0x0000FF);
constexpr Color WHITE = Color::Rgb(0xFFFFFF);
constexpr Color NAVY = Color::Rgb(0x101830);

// A screen canvas on navy; sprites are placed by their lower-left corner.
class SpritePixels : public ::testing::Test {
protected:
    SpritePixels() : canvas(Canvas::CreateScreenCanvas(scene.Root(), "Canvas").GetNode()) {
        canvas.AddComponent<Image>(NAVY);
    }

    // A pivot at the lower-left corner makes the anchored position that corner. The Image starts
    // white, which leaves the sprite's colours as they are, and the returned reference lets a test
    // change the tint later.
    Image& Place(Vec2 lowerLeft, Vec2 size, Sprite sprite) {
        Node& node = canvas.CreateChild("sprite");
        node.Transform().anchorMin = node.Transform().anchorMax = {0.0f, 0.0f};
        node.Transform().pivot = {0.0f, 0.0f};
        node.Transform().sizeDelta = size;
        node.Transform().SetAnchoredPosition(lowerLeft);
        Image& image = node.AddComponent<Image>(WHITE);
        image.sprite = sprite;
        return image;
    }
    void Draw() { target.Draw(BuildDrawList(scene.Root())); }
    Color At(int x, int y) const { return target.PixelAt(x, y); }

    // A 40 × 40 picture: red and green quarters on top, blue and white below.
    Sprite Quadrants() {
        OffscreenTarget small(40, 40);
        DrawList list;
        const Color colours[] = {BLUE, WHITE, RED, GREEN};
        // i % 2 picks the column and i / 2 the row, counted from the bottom: 0 is blue at lower
        // left, 1 white at lower right, 2 red at upper left and 3 green at upper right.
        for (int i = 0; i < 4; ++i) {
            DrawCommand& c = list.emplace_back();
            c.transform.origin = {20.0f * static_cast<float>(i % 2), 20.0f * static_cast<float>(i / 2)};
            c.size = {20.0f, 20.0f};
            c.color = colours[i];
        }
        small.Draw(list);
        const fs::path file = dir / "quadrants.png";
        EXPECT_EQ(small.SavePng(file), "");
        return Sprite::FromFile(file);
    }

    // Declared first and so destroyed last: the folder outlives the scene and the target.
    const tests::TempDir dir;
    Scene scene;
    Node& canvas;
    OffscreenTarget target;
};

TEST_F(SpritePixels, ASpriteDrawsItsPictureTheRightWayUpAndTinted) {
    const Sprite sprite = Quadrants();
    EXPECT_EQ(Sprite::FromFile(dir / "quadrants.png"), sprite) << "one file, one sprite";
    Image& image = Place({100, 100}, {200, 200}, sprite);
    Draw();
    // The 40 pixel picture is stretched to 200, so each quarter is 100 wide and these points are
    // the quarters' middles.
    EXPECT_EQ(At(150, 250), RED);
    EXPECT_EQ(At(250, 250), GREEN);
    EXPECT_EQ(At(150, 150), BLUE);
    EXPECT_EQ(At(250, 150), WHITE);
    EXPECT_EQ(At(90, 150), NAVY);

    image.color = Color{128, 128, 128, 255};
    Draw();
    // The tint multiplies each channel: 255 × 128 / 255 is 128, for the white quarter and the red
    // one alike.
    EXPECT_NEAR(At(250, 150).r, 128, 1);
    EXPECT_NEAR(At(150, 250).r, 128, 1);
}

TEST_F(SpritePixels, TransparentPartsOfASkinShowTheBoardAndAMissingFileDrawsNothing) {
    // The first ball skin: a lit disc in the middle half, its halo fading out to clear corners.
    const fs::path skin = fs::path(REBOUND_SOURCE_DIR) / "assets/BrickGame/Skin/ball_1.png";
    Place({400, 400}, {60, 60}, Sprite::FromFile(skin));
    // The Image is white, so falling back to a plain rectangle would show at {630, 430}, the
    // middle of this place.
    Place({600, 400}, {60, 60}, Sprite::FromFile(dir / "missing.png"));
    Draw();
    const Color disc = At(430, 430);
    EXPECT_GT(disc.r, 150);
    EXPECT_GT(disc.b, 150);
    EXPECT_EQ(At(401, 401), NAVY);
    EXPECT_EQ(At(630, 430), NAVY);
    // This is 19 above the middle of a 60 unit sprite: outside the disc, which reaches 15, but
    // within the halo, which can reach 30.
    const Color halo = At(430, 449);
    EXPECT_GT(halo.b, NAVY.b) << "the halo tints the board";
    EXPECT_LT(halo.b, disc.b);
}

}  // namespace
}  // namespace engine
