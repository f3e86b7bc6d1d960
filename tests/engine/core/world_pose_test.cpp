// The world pose in one walk, and the shortcuts for unit scales, must give exactly the bits of the plain
// formulas: the physics compares poses bit for bit and the simulation hash would notice any change.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

#include "engine/core/Node.h"

namespace engine {
namespace {

Vec2 PlainRotate(Vec2 v, float degrees) {
    // Returning early keeps the exact bits. Multiplying by cosine 1 and sine 0 could turn a
    // negative zero into a positive one: for v = (-0, -1), x becomes -0 - (-0) = +0.
    if (degrees == 0.0f) return v;
    const float rad = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(rad);
    const float s = std::sin(rad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Works outwards from the node: scale, rotate, translate, then hand the result to the parent as a
// point in its space.
Vec2 PlainLocalToWorld(const Node& node, Vec2 local) {
    const RectTransform& t = node.Transform();
    Vec2 p{local.x * t.localScale.x, local.y * t.localScale.y};
    p = PlainRotate(p, t.localRotation) + t.localPosition;
    return node.Parent() ? PlainLocalToWorld(*node.Parent(), p) : p;
}

float PlainWorldRotation(const Node& node) {
    // Float addition is not associative, so the grouping matters for the bits: the sum starts at
    // the root and each node's own angle is added to the finished sum of its ancestors.
    return node.Transform().localRotation + (node.Parent() ? PlainWorldRotation(*node.Parent()) : 0.0f);
}

Vec2 PlainWorldToLocal(const Node& node, Vec2 world) {
    const RectTransform& t = node.Transform();
    // The inverse goes the other way round: the ancestors are undone first, then this node's
    // translation, rotation and scale. An axis with zero scale cannot be undone and gives 0
    // instead of a division by zero.
    Vec2 p = node.Parent() ? PlainWorldToLocal(*node.Parent(), world) : world;
    p = PlainRotate(p - t.localPosition, -t.localRotation);
    return {t.localScale.x != 0.0f ? p.x / t.localScale.x : 0.0f,
            t.localScale.y != 0.0f ? p.y / t.localScale.y : 0.0f};
}

std::uint64_t Bits(Vec2 v) {
    // Comparing bits tells 0 from -0, which == on floats would treat as equal.
    return std::bit_cast<std::uint64_t>(v);
}

TEST(WorldPose, MatchesThePlainFormulasBitForBitOnRandomChains) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-500.0f, 500.0f);
    std::uniform_real_distribution<float> angle(-360.0f, 360.0f);
    std::uniform_real_distribution<float> factor(-3.0f, 3.0f);
    std::uniform_int_distribution<int> pick(0, 3);
    // Mostly the usual values (no rotation, unit or zero scale), which take the shortcuts, else anything.
    const auto scale = [&] {
        // Of the four equally likely kinds, 0 gives a random factor, 3 gives zero, and 1 and 2
        // give one. The x and y scales are drawn separately, so mixed pairs occur too.
        const int kind = pick(random);
        return kind == 0 ? factor(random) : kind == 3 ? 0.0f : 1.0f;
    };
    for (int trial = 0; trial < 300; ++trial) {
        Node root("root");
        Node* node = &root;
        // Depth cycles from 1 to 6, and the chain holds one node more than that: trial 0 gives a
        // root and one child, trial 5 a root and six descendants.
        const int depth = 1 + trial % 6;
        std::vector<Node*> chain{node};
        for (int level = 0; level < depth; ++level) {
            RectTransform& t = node->Transform();
            t.localPosition = {coordinate(random), coordinate(random)};
            t.localRotation = pick(random) == 0 ? angle(random) : 0.0f;
            t.localScale = {scale(), scale()};
            node = &node->CreateChild("child");
            chain.push_back(node);
        }
        node->Transform().localPosition = {coordinate(random), coordinate(random)};
        // Every node of the chain is checked, so the root without a parent is covered as well as
        // the deepest child.
        for (const Node* n : chain) {
            const RectTransform& t = n->Transform();
            const Pose2D pose = t.WorldPose();
            ASSERT_EQ(Bits(pose.position), Bits(t.WorldPosition())) << "trial " << trial;
            ASSERT_EQ(Bits(pose.position), Bits(PlainLocalToWorld(*n, {}))) << "trial " << trial;
            ASSERT_EQ(std::bit_cast<std::uint32_t>(pose.rotation),
                      std::bit_cast<std::uint32_t>(PlainWorldRotation(*n)));
            const Vec2 local{coordinate(random), coordinate(random)};
            ASSERT_EQ(Bits(t.LocalToWorld(local)), Bits(PlainLocalToWorld(*n, local))) << "trial " << trial;
            const Vec2 world{coordinate(random), coordinate(random)};
            ASSERT_EQ(Bits(t.WorldToLocal(world)), Bits(PlainWorldToLocal(*n, world))) << "trial " << trial;
        }
    }
}

}  // namespace
}  // namespace engine
