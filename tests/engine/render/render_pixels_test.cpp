/*
 * Draws small scenes into an offscreen target and checks the resulting pixels: shape outlines,
 * blending, clearing between frames, nested transforms, text alignment and canvas order. Tests
 * place nodes with Place, add an Image or Text, call Draw and read single pixels with At, or scan
 * a whole area with ScanInk. The fixture's black backdrop is the reference for "nothing drawn
 * here". The scene persists between draws, so loops detach each case's node before placing the
 * next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Text.h"

namespace engine {
namespace {

constexpr Color BACKGROUND = Color::Rgb(0x000000);
constexpr Color RED = Color::Rgb(0xFF0000);
constexpr Color BLUE = Color::Rgb(0x0000FF);

// A screen canvas on a black background, and nodes placed by their lower-left corner in canvas units.
class RenderPixels : public ::testing::Test {
protected:
    RenderPixels() : canvas(Canvas::CreateScreenCanvas(scene.Root(), "Canvas").GetNode()) {
        canvas.AddComponent<Image>(BACKGROUND);
    }

    // Anchors at the lower-left and a pivot in the middle make a rotation spin the node about its
    // own centre. A corner of {300, 500} with size {200, 120} gives the position {400, 560}, so a
    // half turn covers the same rectangle.
    static Node& Place(Node& parent, Vec2 lowerLeft, Vec2 size, float rotation = 0.0f) {
        Node& node = parent.CreateChild("n");
        RectTransform& t = node.Transform();
        t.anchorMin = t.anchorMax = {0.0f, 0.0f};
        t.pivot = {0.5f, 0.5f};
        t.sizeDelta = size;
        t.localRotation = rotation;
        t.SetAnchoredPosition(lowerLeft + size * 0.5f);
        return node;
    }
    Node& Place(Vec2 lowerLeft, Vec2 size, float rotation = 0.0f) {
        return Place(canvas, lowerLeft, size, rotation);
    }

    // The command list is built anew from the scene each time, so a changed component shows only
    // after the next Draw.
    void Draw() { target.Draw(BuildDrawList(scene.Root())); }
    // Dropping the fraction picks the pixel that contains the point. Tests treat one canvas unit
    // as one pixel, with y counting upwards.
    Color At(Vec2 p) const { return target.PixelAt(static_cast<int>(p.x), static_cast<int>(p.y)); }

    Scene scene;
    Node& canvas;
    OffscreenTarget target;
};

// For a ring, cornerRadius carries the thickness of the band instead of a corner's radius.
struct ShapeCase {
    const char* name;
    ImageShape shape;
    float cornerRadius;
    float rotation;
    std::vector<Vec2> filled;  // local points from the rectangle's lower-left corner
    std::vector<Vec2> empty;
};

TEST_F(RenderPixels, ShapesFillTheirOutlineAndNothingElse) {
    const Vec2 origin{300.0f, 500.0f};
    const Vec2 size{200.0f, 120.0f};
    // Symmetric shapes cover the same pixels turned half a turn, which draws them as turned textures.
    const std::vector<Vec2> roundedIn{{100, 60}, {100, 2}, {2, 60}, {198, 60}, {40, 2}, {12, 12}};
    const std::vector<Vec2> roundedOut{{2, 2}, {198, 2}, {2, 118}, {198, 118}, {6, 6}};
    // The band is 16 thick, so points 4 in from an edge are filled and points 24 in are already in
    // the open middle.
    const std::vector<Vec2> ringIn{{100, 4}, {100, 116}, {4, 60}, {196, 60}};
    const std::vector<Vec2> ringOut{{100, 60}, {100, 24}, {24, 60}, {10, 10}};
    const ShapeCase cases[] = {
        {"rect",
         ImageShape::Rect,
         0.0f,
         0.0f,
         {{1, 1}, {199, 119}, {100, 60}},
         {{-2, 60}, {202, 60}, {100, 122}}},
        {"rounded rect", ImageShape::RoundedRect, 40.0f, 0.0f, roundedIn, roundedOut},
        {"circle (ellipse)",
         ImageShape::Circle,
         0.0f,
         0.0f,
         {{100, 60}, {100, 3}, {3, 60}, {197, 60}, {100, 117}},
         {{10, 10}, {190, 10}, {10, 110}, {190, 110}}},
        {"triangle points up",
         ImageShape::Triangle,
         0.0f,
         0.0f,
         {{100, 115}, {3, 2}, {197, 2}, {100, 60}},
         {{10, 110}, {190, 110}, {20, 100}}},
        {"ring (ellipse outline 16 thick)", ImageShape::Ring, 16.0f, 0.0f, ringIn, ringOut},
        {"rounded rect turned half a turn", ImageShape::RoundedRect, 40.0f, 180.0f, roundedIn, roundedOut},
        {"ring turned half a turn", ImageShape::Ring, 16.0f, 180.0f, ringIn, ringOut},
        {"triangle turned half a turn points down",
         ImageShape::Triangle,
         0.0f,
         180.0f,
         {{100, 5}, {3, 117}, {197, 117}},
         {{10, 10}, {190, 10}, {20, 20}}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node& node = Place(origin, size, c.rotation);
        node.AddComponent<Image>(RED, c.shape, c.cornerRadius);
        Draw();
        // Colours must match exactly, so the sample points keep clear of edge pixels that are only
        // partly covered and hold a mixed colour.
        for (Vec2 p : c.filled) EXPECT_EQ(At(origin + p), RED) << "at " << p.x << "," << p.y;
        for (Vec2 p : c.empty) EXPECT_EQ(At(origin + p), BACKGROUND) << "at " << p.x << "," << p.y;
        // Without this the shape would still be there for the next case and would fill points
        // expected to be empty.
        canvas.DetachChild(node);
    }
}

TEST_F(RenderPixels, TranslucentColoursBlendOverWhatIsBelow) {
    Place({100, 100}, {100, 100}).AddComponent<Image>(BLUE);
    // Later siblings draw on top. Red at 128 of 255 gives about 128 red and leaves 127 of the
    // blue, while the target itself stays opaque.
    Place({100, 100}, {100, 100}).AddComponent<Image>(RED.WithAlpha(128));
    Draw();
    const Color mixed = At({150, 150});
    EXPECT_NEAR(mixed.r, 128, 2);
    EXPECT_EQ(mixed.g, 0);
    EXPECT_NEAR(mixed.b, 127, 2);
    EXPECT_EQ(mixed.a, 255);
}

TEST_F(RenderPixels, AFrameStartsFromBlackUnlessAnOpaqueBackdropHidesTheLastOne) {
    Image& backdrop = *canvas.GetComponent<Image>();
    backdrop.color = RED;
    Draw();
    EXPECT_EQ(At({540, 960}), RED);
    // A half transparent backdrop can't hide the earlier red frame by itself. Over black it gives
    // blue 128 and no red; over the old frame about half the red would remain.
    backdrop.color = BLUE.WithAlpha(128);
    Draw();
    const Color over = At({540, 960});
    EXPECT_EQ(over.r, 0) << "nothing of the last frame shows through";
    EXPECT_NEAR(over.b, 128, 2);
    backdrop.SetEnabled(false);
    // The small square lies far from the sampled pixel. It gives the frame something to draw while
    // the middle is left uncovered.
    Place({100, 100}, {10, 10}).AddComponent<Image>(BLUE);
    Draw();
    EXPECT_EQ(At({540, 960}), BACKGROUND);
}

TEST_F(RenderPixels, ScaleAndParentsMoveShapes) {
    // The parent has no Image; it only moves and scales. Its centre, and so the child's, is at
    // {450, 450}, which the scale leaves in place because the pivot is there.
    Node& parent = Place({400, 400}, {100, 100});
    parent.Transform().localScale = {2.0f, 2.0f};
    // A 20 × 20 child at its parent's centre covers 40 × 40 after the parent's scale.
    Place(parent, {40, 40}, {20, 20}).AddComponent<Image>(RED);
    Draw();
    // The scaled child reaches 20 units from the centre, so 19 is inside and 22 is outside.
    EXPECT_EQ(At({450 + 19, 450}), RED);
    EXPECT_EQ(At({450 - 19, 450 - 19}), RED);
    EXPECT_EQ(At({450 + 22, 450}), BACKGROUND);
}

// The box starts inside out, so the first ink pixel replaces all four limits. If no ink is found
// they keep these start values and inside stays 0.
struct InkBox {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    int inside = 0;
    int outside = 0;
    bool exactColour = false;
};

// Scans a margin around the label's rectangle for pixels that are not background.
InkBox ScanInk(const OffscreenTarget& target, Vec2 lowerLeft, Vec2 size, Color colour) {
    InkBox box;
    // The margin lets stray ink be seen and counted. For the rectangle used here the scan runs
    // over x from 160 to 839 and y from 760 to 1039.
    const int margin = 40;
    for (int y = static_cast<int>(lowerLeft.y) - margin; y < static_cast<int>(lowerLeft.y + size.y) + margin;
         ++y) {
        for (int x = static_cast<int>(lowerLeft.x) - margin;
             x < static_cast<int>(lowerLeft.x + size.x) + margin; ++x) {
            const Color c = target.PixelAt(x, y);
            if (c == BACKGROUND) continue;
            const bool in =
                x >= lowerLeft.x && x < lowerLeft.x + size.x && y >= lowerLeft.y && y < lowerLeft.y + size.y;
            // The conditional yields one of the two counters itself, so each ink pixel is counted
            // exactly once.
            ++(in ? box.inside : box.outside);
            // One exact match is enough, since smoothed glyph edges mix the text's colour with the
            // background.
            box.exactColour = box.exactColour || c == colour;
            box.minX = std::min(box.minX, x);
            box.maxX = std::max(box.maxX, x);
            box.minY = std::min(box.minY, y);
            box.maxY = std::max(box.maxY, y);
        }
    }
    return box;
}

TEST_F(RenderPixels, TextDrawsInsideItsRectangleWhereItIsAligned) {
    const Vec2 origin{200.0f, 800.0f};
    const Vec2 size{600.0f, 200.0f};
    const Color gold = Color::Rgb(0xFFC000);
    struct Case {
        TextAlign align;
        TextVerticalAlign vertical;
        bool bold;
    };
    // Three cases cover each horizontal and each vertical alignment once, instead of all nine
    // pairs.
    const Case cases[] = {{TextAlign::Left, TextVerticalAlign::Top, false},
                          {TextAlign::Center, TextVerticalAlign::Middle, true},
                          {TextAlign::Right, TextVerticalAlign::Bottom, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        Node& node = Place(origin, size);
        Text& text = node.AddComponent<Text>("Rebound 42", 60, gold);
        text.align = c.align;
        text.verticalAlign = c.vertical;
        text.bold = c.bold;
        Draw();
        const InkBox ink = ScanInk(target, origin, size, gold);
        // Also shows that the box holds real limits before the gaps below are worked out from it.
        EXPECT_GT(ink.inside, 500);
        EXPECT_EQ(ink.outside, 0);
        EXPECT_TRUE(ink.exactColour) << "solid glyph pixels have the text's colour";
        const float leftGap = static_cast<float>(ink.minX) - origin.x;
        // maxX is the last inked pixel, not the edge after it, so ink that touches the right side
        // gives a gap of 1 where the left side would give 0. The top gap works likewise.
        const float rightGap = origin.x + size.x - static_cast<float>(ink.maxX);
        const float bottomGap = static_cast<float>(ink.minY) - origin.y;
        const float topGap = origin.y + size.y - static_cast<float>(ink.maxY);
        switch (c.align) {
            case TextAlign::Left:
                EXPECT_LT(leftGap, 10.0f);
                break;
            case TextAlign::Center:
                EXPECT_NEAR(leftGap, rightGap, 8.0f);
                break;
            case TextAlign::Right:
                EXPECT_LT(rightGap, 10.0f);
                break;
        }
        // Vertical limits are looser than horizontal ones because a line is taller than its
        // letters, and this text has no letters that reach below the baseline.
        switch (c.vertical) {
            case TextVerticalAlign::Top:
                EXPECT_LT(topGap, 25.0f);
                break;
            case TextVerticalAlign::Middle:
                EXPECT_NEAR(topGap, bottomGap, 20.0f);
                break;
            case TextVerticalAlign::Bottom:
                EXPECT_LT(bottomGap, 25.0f);
                break;
        }
        canvas.DetachChild(node);
    }
}

TEST_F(RenderPixels, CanvasesDrawBySortingOrderThenTreeOrder) {
    // The red canvas comes first in the tree but sorts above the blue one.
    Canvas& front = Canvas::CreateScreenCanvas(scene.Root(), "Front", 5);
    Canvas& back = Canvas::CreateScreenCanvas(scene.Root(), "Back", 1);
    Place(front.GetNode(), {100, 100}, {100, 100}).AddComponent<Image>(RED);
    Place(back.GetNode(), {150, 100}, {100, 100}).AddComponent<Image>(BLUE);
    Draw();
    // Red spans x from 100 to 200 and blue from 150 to 250. At 175 they overlap and the higher
    // order wins; at 225 only blue is present.
    EXPECT_EQ(At({175, 150}), RED);
    EXPECT_EQ(At({225, 150}), BLUE);
    EXPECT_EQ(At({50, 150}), BACKGROUND) << "the background canvas (order 0) is below both";
}

}  // namespace
}  // namespace engine
