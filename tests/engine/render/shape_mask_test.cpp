/*
 * Checks the coverage values ShapeMask::Of computes for each shape, without drawing anything. One
 * test samples chosen pixels from a table of shapes and sizes, and the other checks the fall-off
 * and symmetry of a glow across a whole row.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/render/ShapeMask.h"

namespace engine {
namespace {

// The radius is the corner radius for a rounded rectangle and the band's thickness for a ring.
struct MaskCase {
    const char* name;
    ImageShape shape;
    int width;
    int height;
    float radius;
    // Pixels (x from the left, y from the top) and the coverage they must have.
    std::vector<std::pair<std::pair<int, int>, std::uint8_t>> pixels;
};

TEST(ShapeMask, CoversThePixelsWhoseCentresAreInsideTheOutline) {
    // Distances run from pixel centres. With radius 16, pixel {5, 5} is about 14.8 from the
    // corner's arc centre and full, while {3, 3} is about 17.7 away and empty. For the glow, {20,
    // 0} lies about 19.5 out of 20, leaving 2.5 percent of 255, or 6.
    const MaskCase cases[] = {
        {"rounded rect: corners cut, edges and middle full",
         ImageShape::RoundedRect,
         90,
         60,
         16.0f,
         {{{0, 0}, 0},
          {{89, 0}, 0},
          {{0, 59}, 0},
          {{89, 59}, 0},
          {{3, 3}, 0},
          {{45, 0}, 255},
          {{0, 30}, 255},
          {{89, 30}, 255},
          {{45, 59}, 255},
          {{45, 30}, 255},
          {{5, 5}, 255}}},
        {"rounded rect radius clamped to half the shorter side is a stadium",
         ImageShape::RoundedRect,
         100,
         20,
         50.0f,
         {{{0, 0}, 0}, {{0, 10}, 255}, {{50, 0}, 255}, {{99, 10}, 255}}},
        {"ellipse inscribed in the box",
         ImageShape::Circle,
         40,
         20,
         0.0f,
         {{{20, 10}, 255}, {{0, 10}, 255}, {{39, 10}, 255}, {{20, 0}, 255}, {{2, 2}, 0}, {{37, 17}, 0}}},
        {"ring leaves its middle open",
         ImageShape::Ring,
         40,
         40,
         6.0f,
         {{{20, 20}, 0}, {{20, 10}, 0}, {{20, 1}, 255}, {{1, 20}, 255}, {{20, 38}, 255}, {{1, 1}, 0}}},
        {"ring thicker than its radius is a disc",
         ImageShape::Ring,
         20,
         20,
         30.0f,
         {{{10, 10}, 255}, {{0, 0}, 0}}},
        {"glow fades from its centre to nothing at its rim",
         ImageShape::Glow,
         40,
         40,
         0.0f,
         {{{0, 0}, 0}, {{20, 0}, 6}, {{0, 20}, 6}}},
    };
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ShapeMask mask = ShapeMask::Of(c.shape, c.width, c.height, c.radius);
        ASSERT_EQ(mask.alpha.size(), static_cast<std::size_t>(c.width * c.height));
        for (const auto& [at, alpha] : c.pixels) {
            // Rows are stored one after another from the top, so in the 90 × 60 case {89, 59} is
            // index 5399, the last of 5400.
            EXPECT_EQ(mask.alpha[static_cast<std::size_t>(at.second * c.width + at.first)], alpha)
                << "at " << at.first << "," << at.second;
        }
    }
}

TEST(ShapeMask, AGlowIsBrightestInTheMiddleAndFallsOffEvenly) {
    // An odd side gives the mask a true middle pixel, {20, 20}, so column x mirrors exactly onto
    // 40 - x.
    const ShapeMask mask = ShapeMask::Of(ImageShape::Glow, 41, 41, 0.0f);
    const auto at = [&](int x, int y) { return mask.alpha[static_cast<std::size_t>(y * 41 + x)]; };
    EXPECT_GE(at(20, 20), 250);
    EXPECT_NEAR(at(30, 20), 128, 8);  // half way out, half as bright
    // Starts one past the middle, so the first comparison with x - 1 is against the brightest
    // pixel.
    for (int x = 21; x < 41; ++x) {
        EXPECT_LE(at(x, 20), at(x - 1, 20));
        EXPECT_EQ(at(x, 20), at(40 - x, 20)) << "symmetric about the centre";
        EXPECT_EQ(at(x, 20), at(20, x)) << "round";
    }
}

}  // namespace
}  // namespace engine
