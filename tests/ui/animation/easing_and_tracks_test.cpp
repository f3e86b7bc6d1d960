/*
 * Checks the steps between the numbers in an animation file and a sampled pose: easing strings
 * become curves, JSON values become floats, and lists of keys are sampled at a frame time. Curves
 * and numbers run through tables of inputs and expected results. The track tests build their keys
 * through Track, which takes its curve from the same factory, and sample before, between and after
 * the keys and inside loops.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <optional>
#include <vector>

#include "ui/animation/AnimationNumber.h"
#include "ui/animation/Interpolator.h"
#include "ui/animation/UIAnimationFrame.h"

namespace rebound {
namespace {

// With power p, ease-in is t^p, ease-out is 1 - (1 - t)^p, and ease-in-out joins two half-size
// eases at t = 0.5: power 2 gives 0.5 * 0.5^2 = 0.125 at 0.25 and 1 - 0.125 = 0.875 at 0.75. The
// sine's number counts full waves while t goes from 0 to 1, so 0.25 at t = 0.5 is sin(pi / 4).
TEST(Interpolator, EasingStringsGiveTheirCurves) {
    struct Case {
        const char* easing;
        float t;
        float expected;
    };
    const Case cases[] = {
        {"linear", 0.5f, 0.5f},
        {"linear 7", 0.25f, 0.25f},
        {"ease-in 2", 0.5f, 0.25f},
        {"ease-out 2", 0.5f, 0.75f},
        {"ease-in-out 2", 0.5f, 0.5f},
        {"ease-in-out 2", 0.25f, 0.125f},
        {"ease-in-out 2", 0.75f, 0.875f},
        {"ease-in 3", 0.5f, 0.125f},
        {"sin 0.25", 0.5f, std::sin(3.14159265f / 4.0f)},
        {"sin 1", 0.25f, 1.0f},
        // Eases end where they should.
        {"ease-out 3", 0.0f, 0.0f},
        {"ease-out 3", 1.0f, 1.0f},
        {"ease-in-out 3", 1.0f, 1.0f},
        // Without a number the power is 0: the files always give one.
        {"ease-in", 0.5f, 1.0f},
        {"ease-in", 0.0f, 1.0f},
        {"ease-in-out", 0.1f, 0.5f},
        {"ease-in-out", 0.9f, 0.5f},
        {"sin", 0.3f, 0.0f},
        {"ease-in x", 0.5f, 1.0f},
        // Empty and unknown names take the default, ease-in-out of power 2.
        {"", 0.25f, 0.125f},
        {"bounce 3", 0.25f, 0.125f},
        {"linear2", 0.25f, 0.125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.easing);
        EXPECT_NEAR(InterpolatorFactory::Get(c.easing).Interpolate(c.t), c.expected, 1e-5f) << "t = " << c.t;
    }
}

// Compares addresses, not curves: a reference from Get has to stay valid while other strings are
// built.
TEST(Interpolator, EachStringIsBuiltOnce) {
    const Interpolator& first = InterpolatorFactory::Get("ease-in 3");
    InterpolatorFactory::Get("ease-out 5");
    EXPECT_EQ(&InterpolatorFactory::Get("ease-in 3"), &first);
    EXPECT_NE(&InterpolatorFactory::Get("ease-in 2"), &first);
    EXPECT_EQ(InterpolatorFactory::Get(InterpolatorFactory::DEFAULT).GetKind(),
              Interpolator::Kind::EaseInOut);
}

// The number before an inner dash counts 24 each, so "1-12" is 1 * 24 + 12 = 36, while a leading
// dash is a sign. Blank strings are 0; leftover text, a boolean or null gives no value.
TEST(AnimationNumber, NumberStringsFollowTheFileRules) {
    struct Case {
        nlohmann::json value;
        std::optional<float> expected;
    };
    const std::vector<Case> cases = {
        {3.5, 3.5f},         {-2, -2.0f},           {"12", 12.0f},           {"  7.5 ", 7.5f},
        {"", 0.0f},          {"   ", 0.0f},         {"0-12", 12.0f},         {"1-12", 36.0f},
        {" 2-0 ", 48.0f},    {"50%", 0.5f},         {"-50%", -0.5f},         {"-30", -30.0f},
        {"+5", 5.0f},        {"abc", std::nullopt}, {"1-x", std::nullopt},   {"12px", std::nullopt},
        {"%", std::nullopt}, {true, std::nullopt},  {nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.dump());
        const std::optional<float> got = AnimationNumber(c.value);
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_FLOAT_EQ(*got, *c.expected);
        }
    }
}

// keys is one flat list and component is the number of floats per key, the frame first: with 3,
// {0, 10, 20, 4, 30, 0} is (10, 20) at frame 0 and (30, 0) at frame 4.
UIAnimationFrame Track(std::vector<float> keys, int component = 2, const char* easing = "linear") {
    return UIAnimationFrame("test", component, std::move(keys), InterpolatorFactory::Get(easing));
}

TEST(UIAnimationFrame, SamplesBetweenKeysAndHoldsOutsideThem) {
    const UIAnimationFrame move = Track({0, 10, 20, 4, 30, 0, 8, 30, 60}, 3);
    struct Case {
        float t;
        float x;
        float y;
    };
    const Case cases[] = {
        {-5.0f, 10, 20},  // during a start delay: the first key's pose
        {0.0f, 10, 20},  {2.0f, 20, 10}, {4.0f, 30, 0},
        {6.0f, 30, 30},  {8.0f, 30, 60}, {100.0f, 30, 60},  // after the last key: it holds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        const auto v = move.Sample(c.t);
        EXPECT_FLOAT_EQ(v[0], c.x);
        EXPECT_FLOAT_EQ(v[1], c.y);
    }
    EXPECT_FALSE(move.Loops());

    const UIAnimationFrame single = Track({5, 0.4f});
    EXPECT_FLOAT_EQ(single.Sample(0)[0], 0.4f);
    EXPECT_FLOAT_EQ(single.Sample(50)[0], 0.4f);
}

TEST(UIAnimationFrame, ALastKeyBeforeTheEndIsALoopMarker) {
    // One even turn per 24 frames, forever; the marker's value is never shown.
    const UIAnimationFrame spin = Track({0, 0, 24, 360, 0, 999});
    EXPECT_TRUE(spin.Loops());
    EXPECT_FLOAT_EQ(spin.WrapFrame(), 0.0f);
    EXPECT_FLOAT_EQ(spin.LastFrame(), 24.0f);
    const std::pair<float, float> spinCases[] = {{6, 90}, {23, 345}, {24, 0}, {30, 90}, {48 + 12, 180}};
    for (const auto& [t, degrees] : spinCases) EXPECT_NEAR(spin.Sample(t)[0], degrees, 1e-3f) << t;

    // A loop from frame 8 to 10 after an intro: the intro plays once, as written.
    const UIAnimationFrame tail = Track({0, 0, 8, 8, 10, 10, 8, 999});
    // The loop is 2 frames long: 13.5 is 5.5 past frame 8, which leaves 1.5 after two rounds, so
    // the value is 9.5. Frame 10 itself already wraps to 8.
    const std::pair<float, float> tailCases[] = {{1, 1}, {5, 5}, {9, 9}, {10, 8}, {11, 9}, {13.5f, 9.5f}};
    for (const auto& [t, value] : tailCases) EXPECT_NEAR(tail.Sample(t)[0], value, 1e-4f) << t;
}

}  // namespace
}  // namespace rebound
