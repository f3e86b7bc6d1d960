/*
 * Draws a board with many kinds of brick off screen and judges the picture by sampling pixels at
 * fixed offsets from brick centres. The fixture starts the same sheet for each test; a test then
 * changes bricks or plays effects, runs frames to let animations advance, calls Draw, and only
 * then reads pixels, because Pixel sees just the last picture drawn. Offsets are in canvas units
 * with y pointing up. Settled faces and bare board are compared exactly, while glows, bursts and
 * blends are compared against thresholds.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "board/Ball.h"
#include "board/Brick.h"
#include "board/BrickGame.h"
#include "board/bricks/ChangeDirectionBrick.h"
#include "board/bricks/GearBrick.h"
#include "board/effects/CollideEffectManager.h"
#include "board/harness/BoardSimulation.h"
#include "engine/core/Node.h"
#include "engine/render/Image.h"
#include "engine/render/OffscreenTarget.h"

namespace rebound::testing {
namespace {

// Every kind of brick, top line first: the colour ramp of squares, the triangles and the specials.
constexpr const char* kShowcase = R"({"excel":[
{"1":"1;1","2":"1;5","3":"1;10","4":"1;15","5":"1;20","6":"1;25","7":"1;30","8":"1;35","9":"1;40","10":"1;45","11":"1;50"},
{},
{"1":"2;12","2":"3;18","3":"4;24","4":"5;30","5":"6","6":"7","7":"8","8":"14","9":"9","10":"10","11":"11;99"},
{},
{"1":"12;16","2":"19;16","3":"13;40","4":"15","5":"16","6":"17;28","7":"1;22","8":"1;36","9":"1;8","10":"1;44","11":"1;3"},
{},{},{},{},{},{},{},{}]})";

// A board of the showcase sheet on the fake clock, drawn on the headless frame buffer.
class Looks : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can rely on a started
    // level. One frame is run before anything is sampled.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(sim.StartLevel(kShowcase, 5, &error)) << error;
        sim.RunFrame();
    }

    Brick& At(int line, int col) {
        // The sheet's first line is the top row of the grid.
        auto& grid = sim.Game().GetBricks();
        Brick* brick = grid[grid.size() - 1 - static_cast<std::size_t>(line)][static_cast<std::size_t>(col)];
        // An ASSERT cannot be used in a function that returns a value; the exception fails the
        // test instead of letting a null brick be dereferenced.
        if (!brick) throw std::logic_error("no brick there");
        return *brick;
    }
    // The brick's centre on the canvas.
    engine::Vec2 Centre(Brick& brick) { return brick.Transform().WorldPosition(); }

    // Starts at the canvas's parent when there is one, otherwise at the canvas itself. Call it
    // again after running frames, or Pixel keeps answering from the older picture.
    void Draw() {
        target.Draw(engine::BuildDrawList(sim.Canvas().Parent() ? *sim.Canvas().Parent() : sim.Canvas()));
    }
    // Fractions are cut off, so a sample at x 47.5 reads pixel 47.
    engine::Color Pixel(engine::Vec2 p) const {
        return target.PixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    void SaveIfAsked(const char* name) const {
        // Designers set this to a folder to look at the frames the tests draw.
        if (const char* dir = std::getenv("REBOUND_LOOKS_DIR")) {
            // SavePng answers with the reason for a failure; an empty string means the picture was
            // written.
            const std::string why = target.SavePng(std::filesystem::path(dir) / name);
            EXPECT_EQ(why, "");
        }
    }

    BoardSimulation sim{7};
    engine::OffscreenTarget target;
};

constexpr engine::Color kBoard{24, 26, 38, 255};

// Sums the differences of red, green and blue, from 0 for equal colours to 765 between black and
// white. Alpha is left out.
int Distance(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

TEST_F(Looks, NumberedTilesWearTheirRampColourWithABoldWhiteNumber) {
    Draw();
    for (int col = 0; col < 11; ++col) {
        Brick& brick = At(0, col);
        SCOPED_TRACE(brick.m_Number);
        const engine::Vec2 c = Centre(brick);
        const engine::Color ramp = sim.Game().CalBrickColor(brick.m_Number);
        // Left of the number and below the sheen: the face itself.
        EXPECT_EQ(Pixel(c + engine::Vec2{-34.0f, -12.0f}), ramp);
        // The lip under the face is a darker tone of it.
        const engine::Color lip = Pixel(c + engine::Vec2{0.0f, -43.0f});
        EXPECT_LT(lip.r + lip.g + lip.b, ramp.r + ramp.g + ramp.b);
        EXPECT_GT(Distance(lip, kBoard), 30);
        // The gap between cells shows the board.
        EXPECT_EQ(Pixel(c + engine::Vec2{47.5f, 0.0f}), kBoard);
        // Only pure white counts, so the softened edges of the digits add nothing. The window is
        // 51 by 31 pixels, and more than 60 of them must be white.
        int white = 0;
        for (int y = -15; y <= 15; ++y) {
            for (int x = -25; x <= 25; ++x)
                white += Pixel(c + engine::Vec2{float(x), float(y)}) == engine::Color{255, 255, 255, 255};
        }
        EXPECT_GT(white, 60) << "a bold white number";
    }
    // The loop compares tiles with CalBrickColor, which would also pass if the ramp itself had
    // changed; this pins its first colour to a fixed value.
    EXPECT_EQ(Pixel(Centre(At(0, 0)) + engine::Vec2{-34.0f, -12.0f}), engine::Color::Rgb(0xD92E11))
        << "number 1 is the first colour of the ramp";
}

TEST_F(Looks, TrianglesFillTheHalfOfTheirRightAngle) {
    struct Case {
        int col;
        engine::Vec2 corner;
    };
    Draw();
    // The corner is the direction of the right angle, so {-1, -1} is lower left. There the first
    // sample lies at (-40, 30): multiplied with the corner and summed it gives 40 - 30 = 10, still
    // on the filled side of the diagonal. The second lies at (25, 25) and gives -50, on the empty
    // side.
    for (const Case c : {Case{0, {-1, -1}}, Case{1, {1, 1}}, Case{2, {-1, 1}}, Case{3, {1, -1}}}) {
        Brick& brick = At(2, c.col);
        SCOPED_TRACE(std::string(BrickTypeName(brick.m_Type)));
        const engine::Vec2 centre = Centre(brick);
        // Near the right angle, beside the number: the face; across the diagonal: the board.
        const engine::Vec2 solid{c.corner.x * 40.0f, -c.corner.y * 30.0f};
        EXPECT_EQ(Pixel(centre + solid), sim.Game().CalBrickColor(brick.m_Number));
        EXPECT_EQ(Pixel(centre - c.corner * 25.0f), kBoard);
    }
}

TEST_F(Looks, EverySpecialKindLooksDifferent) {
    Draw();
    struct Look {
        std::string name;
        std::array<engine::Color, 9> cells;  // mean colours of a 3 × 3 grid over the brick
    };
    std::vector<Look> looks;
    const std::pair<int, int> places[] = {{0, 0},  {2, 4}, {2, 5}, {2, 6}, {2, 7}, {2, 8}, {2, 9},
                                          {2, 10}, {4, 0}, {4, 2}, {4, 3}, {4, 4}, {4, 5}};
    for (auto [line, col] : places) {
        Brick& brick = At(line, col);
        Look look{std::string(BrickTypeName(brick.m_Type)), {}};
        const engine::Vec2 c = Centre(brick);
        // Cells run left to right and then upwards, each 30 by 30 pixels, hence the division by
        // 900. Cell 5 is column 2 of row 1 and covers x from 15 to 44 and y from -15 to 14.
        for (int cell = 0; cell < 9; ++cell) {
            int r = 0, g = 0, b = 0;
            for (int y = 0; y < 30; ++y) {
                for (int x = 0; x < 30; ++x) {
                    const engine::Color p = Pixel(
                        c + engine::Vec2{-45.0f + 30.0f * (cell % 3) + x, -45.0f + 30.0f * (cell / 3) + y});
                    r += p.r, g += p.g, b += p.b;
                }
            }
            look.cells[static_cast<std::size_t>(cell)] = {static_cast<std::uint8_t>(r / 900),
                                                          static_cast<std::uint8_t>(g / 900),
                                                          static_cast<std::uint8_t>(b / 900), 255};
        }
        looks.push_back(look);
    }
    for (std::size_t i = 0; i < looks.size(); ++i) {
        for (std::size_t j = i + 1; j < looks.size(); ++j) {
            // The largest difference of the nine cells decides, so two kinds may share most of
            // their area as long as one cell sets them clearly apart.
            int most = 0;
            for (std::size_t k = 0; k < 9; ++k)
                most = std::max(most, Distance(looks[i].cells[k], looks[j].cells[k]));
            EXPECT_GT(most, 40) << looks[i].name << " looks like " << looks[j].name;
        }
    }
}

TEST_F(Looks, TheGearOpensAndClosesItsSwitch) {
    auto& closed = dynamic_cast<GearBrick&>(At(4, 0));
    Draw();
    // A tooth of the steel gear stands over the tile's edge while it is shut.
    const engine::Vec2 tooth = Centre(closed) + engine::Vec2{0.0f, 36.0f};
    const engine::Color steel = Pixel(tooth);
    EXPECT_LT(std::abs(steel.r - steel.b), 30) << "grey steel";
    closed.ChangeState(true);
    // Twenty frames let the switch finish its move. The closing below gets the same time and must
    // bring back exactly the first colour, so a half-finished animation would show up there.
    for (int i = 0; i < 20; ++i) sim.RunFrame();
    Draw();
    const engine::Color open = Pixel(tooth);
    EXPECT_GT(Distance(open, steel), 60) << "the open gear is a ghost over the tile";
    closed.ChangeState(false);
    for (int i = 0; i < 20; ++i) sim.RunFrame();
    Draw();
    EXPECT_EQ(Pixel(tooth), steel);
}

TEST_F(Looks, AHitFlashesTheTileAndItSettlesBack) {
    Brick& brick = At(0, 4);
    const engine::Vec2 face = Centre(brick) + engine::Vec2{-34.0f, -12.0f};
    const engine::Color ramp = sim.Game().CalBrickColor(brick.m_Number);
    brick.PlayColliderAnim();
    // Six frames land in the middle of the flash. The twelve that follow must end it completely,
    // as the face is then compared exactly with its ramp colour.
    for (int i = 0; i < 6; ++i) sim.RunFrame();
    Draw();
    const engine::Color lit = Pixel(face);
    EXPECT_GT(lit.g + lit.b, ramp.g + ramp.b + 60) << "lighter mid-hit";
    for (int i = 0; i < 12; ++i) sim.RunFrame();
    Draw();
    EXPECT_EQ(Pixel(face), ramp);
}

TEST_F(Looks, TheChangeDirectionJetLeansTheWayItIsTurned) {
    auto& turner = dynamic_cast<ChangeDirectionBrick&>(At(2, 8));
    const engine::Vec2 c = Centre(turner);
    // Adds up the brightness of 20 by 20 samples above the brick, to its right for side 1 and to
    // its left for side -1. With 400 samples, a margin of 4000 means 10 more per sample on
    // average.
    auto light = [&](float side) {
        int sum = 0;
        for (int y = 30; y < 70; y += 2) {
            for (int x = 10; x < 50; x += 2) {
                const engine::Color p = Pixel(c + engine::Vec2{side * float(x), float(y)});
                sum += p.r + p.g + p.b;
            }
        }
        return sum;
    };
    Draw();
    // The baseline is taken before any turn and only on the right; it serves for both sides.
    const int dark = light(1.0f);
    // The second turn starts from the first one's state, so the 30 frames must also let the
    // earlier sparks fade enough for the new side to win by 2000.
    for (const float turn : {-30.0f, 30.0f}) {
        SCOPED_TRACE(turn);
        turner.SetShapeRotation(turn);
        for (int i = 0; i < 30; ++i) sim.RunFrame();
        Draw();
        // A negative angle turns clockwise, which leans the jet to the right.
        const float lean = turn < 0.0f ? 1.0f : -1.0f;
        EXPECT_GT(light(lean), dark + 4000) << "sparks fly the way the ball was sent";
        EXPECT_GT(light(lean), light(-lean) + 2000);
    }
}

TEST_F(Looks, TheTagBrickTurnsGoldWithADarkNumber) {
    Brick& brick = At(4, 8);
    brick.MakeTag();
    Draw();
    const engine::Vec2 c = Centre(brick);
    const engine::Color gold = Pixel(c + engine::Vec2{-34.0f, -12.0f});
    EXPECT_GT(gold.r, 230);
    EXPECT_GT(gold.g, 180);
    EXPECT_LT(gold.b, 100);
    // The gold face has red above 230, so red below 40 can only come from the dark digits.
    int dark = 0;
    for (int y = -15; y <= 15; ++y) {
        for (int x = -12; x <= 12; ++x) dark += Pixel(c + engine::Vec2{float(x), float(y)}).r < 40;
    }
    EXPECT_GT(dark, 40);
}

// The whole board at play: every kind of brick, the tag, a row beam and a column beam, a spark, a break, a
// blast and a ball in its skin. REBOUND_LOOKS_DIR keeps the frame as board.png.
TEST_F(Looks, BeamsSparksAndBurstsLightUpAndGoOut) {
    CollideEffectManager& effects = CollideEffectManager::Instance();
    // Row 1 of the sheet is empty: the beam crosses bare board there.
    const engine::Vec2 gap = Centre(At(0, 5)) + engine::Vec2{0.0f, -96.0f};
    effects.PlayHorizontalClearEffect(gap.y, false);
    effects.PlayVerticalClearEffect(Centre(At(4, 9)).x, true);
    const engine::Vec2 sparkAt = Centre(At(4, 4)) + engine::Vec2{0.0f, -150.0f};
    effects.PlayCollideEffect(sparkAt);
    Brick& green = At(0, 10);
    // The position is copied before the brick is cleared, so the later samples do not depend on
    // where a broken brick's node ends up. The bomb is handled the same way.
    const engine::Vec2 greenAt = Centre(green);
    // The burst check further down expects green to outweigh red and blue, which only makes sense
    // if this tile really has the green ramp colour.
    ASSERT_EQ(sim.Game().CalBrickColor(green.m_Number), engine::Color::Rgb(0x1CBC27));
    green.ClearBrick(HitType::Normal);
    Brick& bomb = At(4, 2);
    const engine::Vec2 bombAt = Centre(bomb);
    bomb.ClearBrick(HitType::Normal);
    At(4, 7).ClearBrick(HitType::Bomb);
    At(4, 8).MakeTag();
    dynamic_cast<ChangeDirectionBrick&>(At(2, 8)).SetShapeRotation(-30.0f);
    // A skin picture fills the ball's whole visual square, its halo included.
    Ball& ball = *sim.Game().mBalls.at(0);
    engine::Node* skin = ball.GetNode().FindDirectChild("skin");
    ASSERT_NE(skin, nullptr);
    skin->Transform().anchorMin = {0.0f, 0.0f};
    skin->Transform().anchorMax = {1.0f, 1.0f};
    auto* skinImage = skin->GetComponent<engine::Image>();
    skinImage->sprite = engine::Sprite::FromFile(std::filesystem::path(REBOUND_SOURCE_DIR) /
                                                 "assets/BrickGame/Skin/ball_5.png");
    skinImage->color = {255, 255, 255, 255};
    // Beams, spark and skin are read after a single frame, while the effects are still fresh.
    sim.RunFrame();
    Draw();

    const engine::Color skinPixel = Pixel(ball.Transform().WorldPosition() + engine::Vec2{4.0f, -4.0f});
    EXPECT_GT(skinPixel.b, skinPixel.g + 40) << "the violet nebula skin";
    const engine::Color core = Pixel(gap);
    EXPECT_GT(core.r + core.g + core.b, 600) << "a white-hot beam core";
    const engine::Color glow = Pixel(gap + engine::Vec2{0.0f, 16.0f});
    EXPECT_GT(glow.b, glow.r + 40) << "in a blue glow";
    const engine::Color spark = Pixel(sparkAt);
    EXPECT_GT(spark.r + spark.g + spark.b, 500);

    // Eight more frames give the break and the blast time to spread. Green is then judged by sums
    // over a 120 by 120 square, since single particles may be anywhere in it.
    for (int i = 0; i < 8; ++i) sim.RunFrame();
    Draw();
    SaveIfAsked("board.png");
    int r = 0, g = 0, b = 0;
    for (int y = -60; y < 60; y += 2) {
        for (int x = -60; x < 60; x += 2) {
            const engine::Color p = Pixel(greenAt + engine::Vec2{float(x), float(y)});
            r += p.r, g += p.g, b += p.b;
        }
    }
    EXPECT_GT(g, r + r / 2) << "the break bursts in the brick's colour";
    EXPECT_GT(g, b + b / 2);
    EXPECT_GT(Distance(Pixel(bombAt + engine::Vec2{0.0f, 80.0f}), kBoard), 100)
        << "the blast reaches past the cell";

    // By now 69 frames have passed since the effects began, and both spots must show the bare
    // board exactly, without any leftover glow.
    for (int i = 0; i < 60; ++i) sim.RunFrame();
    Draw();
    EXPECT_EQ(Pixel(gap), kBoard);
    EXPECT_EQ(Pixel(sparkAt), kBoard);
}

}  // namespace
}  // namespace rebound::testing
