/*
 * Checks that a node's rectangle takes the measured size of its text, rounded up to whole cells,
 * both at start and when SceneUtil::SetText changes the text. Expected sizes come from
 * PreferredTextSize and not from fixed pixels, and the test that needs the font is skipped without
 * it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/render/Text.h"
#include "engine/render/TextMetrics.h"
#include "ui/SceneUtil.h"
#include "ui/TextSizeAdapter.h"

namespace rebound {
namespace {

TEST(TextSizeAdapter, SnapsUpToWholeCells) {
    struct Case {
        float x;
        float cell;
        float expected;
    };
    // 37 in cells of 16 becomes 48, three cells, while an exact multiple such as 100 stays. Cells
    // of 0 and 0.9 leave the value as it is.
    const Case cases[] = {
        {95, 10, 100},     {100, 10, 100},       {101, 10, 110}, {0, 10, 0},
        {95.5f, 0, 95.5f}, {95.5f, 0.9f, 95.5f}, {1, 1, 1},      {37, 16, 48},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(TextSizeAdapter::Snap(c.x, c.cell), c.expected) << c.x << " " << c.cell;
}

TEST(TextSizeAdapter, TheRectangleFollowsTheTextAtStartAndOnSetText) {
    if (!engine::PreferredTextSize("x", 30, false)) GTEST_SKIP() << "DejaVu Sans is not installed";
    engine::Scene scene;
    engine::Node& badge = scene.Root().CreateChild("badge");
    badge.AddComponent<engine::Text>("12", 30);
    auto& adapter = badge.AddComponent<TextSizeAdapter>();
    // Set before the first Update, which is when the adapter first sizes the rectangle.
    adapter.m_CellWidth = 16;
    scene.Update();
    const engine::Vec2 small = badge.Transform().Size();
    EXPECT_EQ(std::fmod(small.x, 16.0f), 0.0f);
    EXPECT_GE(small.x, engine::PreferredTextSize("12", 30, false)->x);
    EXPECT_FLOAT_EQ(small.y, engine::PreferredTextSize("12", 30, false)->y) << "no height cells: not snapped";

    SceneUtil::SetText(&badge, "12345\n6");
    // No Update runs in between, so SetText itself must have resized the node.
    const engine::Vec2 big = badge.Transform().Size();
    EXPECT_EQ(badge.GetComponent<engine::Text>()->text, "12345\n6");
    EXPECT_GT(big.x, small.x);
    EXPECT_FLOAT_EQ(big.y, 2 * small.y) << "two lines";

    engine::Node& plain = scene.Root().CreateChild("plain");
    plain.AddComponent<engine::Text>("a", 30);
    const engine::Vec2 before = plain.Transform().Size();
    SceneUtil::SetText(&plain, "a much longer text");
    EXPECT_EQ(plain.Transform().Size(), before) << "without an adapter the rectangle stays";
    SceneUtil::SetText(nullptr, "x");
}

}  // namespace
}  // namespace rebound
