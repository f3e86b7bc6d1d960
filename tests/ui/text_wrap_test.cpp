/*
 * Checks that text is broken at spaces until each line's measured width fits. It is skipped when
 * the font for measuring is missing.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/render/TextMetrics.h"
#include "ui/TextWrap.h"

namespace rebound {
namespace {

TEST(TextWrap, BreaksAtSpacesToFitKeepsGivenBreaksAndLeavesALongWordWhole) {
    if (!engine::PreferredTextSize("x", 40, false)) GTEST_SKIP() << "DejaVu Sans is not installed";
    const float width = 400.0f;
    const std::string wrapped = WrapText("Don't have enough Gems, Go shop some Gems?\nYes", 40, false, width);
    std::istringstream lines(wrapped);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        EXPECT_LE(engine::PreferredTextSize(line, 40, false)->x, width) << line;
        EXPECT_FALSE(line.empty());
        // The space at a break is used up by it and does not open the next line.
        EXPECT_NE(line.front(), ' ');
    }
    // The given break alone makes two lines, so a third proves that wrapping added one.
    EXPECT_GE(count, 3);
    EXPECT_EQ(wrapped.substr(wrapped.size() - 4), "\nYes") << "the given break stays";
    EXPECT_EQ(WrapText("Supercalifragilistic", 40, false, 100.0f), "Supercalifragilistic");
    EXPECT_EQ(WrapText("fits", 40, false, width), "fits");
}

}  // namespace
}  // namespace rebound
