/*
 * Checks how a rectangle's anchors, pivot, size, scale and rotation turn into local and world
 * positions, and how the seeded number generator behaves. The rectangle tests build a parent and
 * one child and read the child's results back. The generator is reached through static calls, so
 * its state is shared, and the range checks go on from the sequence that the second seeding
 * started.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

TEST(RectTransform, ChildOfLowerLeftAnchorsSitsAtItsCellCentre) {
    // The board container has its pivot at the lower-left; bricks anchor to that corner, so their
    // local position is the cell centre in board units.
    Node board("board");
    board.Transform().pivot = {0.0f, 0.0f};
    board.Transform().sizeDelta = {1080.0f, 1368.0f};
    board.Transform().localPosition = {0.0f, 300.0f};
    Node& brick = board.CreateChild("brick");
    brick.Transform().anchorMin = brick.Transform().anchorMax = {0.0f, 0.0f};
    brick.Transform().sizeDelta = {90.0f, 90.0f};
    brick.Transform().SetAnchoredPosition({156.0f, 60.0f});
    EXPECT_EQ(brick.Transform().localPosition, (Vec2{156.0f, 60.0f}));
    // The parent's pivot is its own corner, so the offsets simply add: x is 0 + 156 and y is 300 +
    // 60.
    EXPECT_EQ(brick.Transform().WorldPosition(), (Vec2{156.0f, 360.0f}));
    EXPECT_EQ(brick.Transform().WorldToLocal({156.0f, 360.0f}), (Vec2{}));
}

TEST(RectTransform, StretchedAnchorsFollowParentSize) {
    Node parent("parent");
    parent.Transform().sizeDelta = {400.0f, 200.0f};
    Node& fill = parent.CreateChild("fill");
    fill.Transform().anchorMin = {0.0f, 0.0f};
    fill.Transform().anchorMax = {1.0f, 1.0f};
    fill.Transform().sizeDelta = {-20.0f, 0.0f};
    // The anchors span the whole parent and sizeDelta is added to that span: 400 - 20 = 380 wide,
    // 200 + 0 high.
    EXPECT_EQ(fill.Transform().Size(), (Vec2{380.0f, 200.0f}));
    fill.Transform().SetSize({100.0f, 50.0f});
    EXPECT_EQ(fill.Transform().Size(), (Vec2{100.0f, 50.0f}));
}

TEST(RectTransform, ScaleAndRotationCompose) {
    Node parent("parent");
    parent.Transform().localScale = {2.0f, 2.0f};
    parent.Transform().localRotation = 90.0f;
    Node& child = parent.CreateChild("child");
    child.Transform().localPosition = {10.0f, 0.0f};
    // Scale comes before rotation: (10, 0) doubles to (20, 0), and a quarter turn brings it to (0,
    // 20). Float cosine of 90 degrees is not exactly zero, hence the tolerance.
    const Vec2 w = child.Transform().WorldPosition();
    EXPECT_NEAR(w.x, 0.0f, 1e-4f);
    EXPECT_NEAR(w.y, 20.0f, 1e-4f);
    EXPECT_EQ(child.Transform().LossyScale(), (Vec2{2.0f, 2.0f}));
}

TEST(Random, SeedGivesTheSameSequenceAndRangesIncludeBothEnds) {
    Random::InitState(42);
    std::array<int, 8> first{};
    for (int& v : first) v = Random::Range(-4, 4);
    Random::InitState(42);
    for (int v : first) EXPECT_EQ(Random::Range(-4, 4), v);

    std::map<int, int> seen;
    for (int i = 0; i < 2000; ++i) ++seen[Random::Range(-4, 4)];
    EXPECT_EQ(seen.size(), 9u);
    EXPECT_EQ(seen.begin()->first, -4);
    EXPECT_EQ(seen.rbegin()->first, 4);
    EXPECT_EQ(Random::Range(7, 7), 7);
    EXPECT_GE(Random::Range(INT32_MIN, INT32_MAX), INT32_MIN);
    for (int i = 0; i < 100; ++i) {
        const float f = Random::Range(1.5f, 2.5f);
        EXPECT_GE(f, 1.5f);
        EXPECT_LE(f, 2.5f);
    }
}

}  // namespace
}  // namespace engine
