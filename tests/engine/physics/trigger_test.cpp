// Triggers: a ball whose path crosses a trigger enters it exactly once per pass, whether Box2D saw the
// overlap or only the swept check did, at the launch speed and at the speed cap.
#include <cmath>
#include <numbers>

#include "tests/engine/physics/physics_fixture.h"

namespace engine::testing {
namespace {

constexpr int kTriggerLayer = 12;

class TriggerTest : public PhysicsTest {
protected:
    Node& Trigger(const std::string& name, Vec2 center, Vec2 size) {
        Node& node = Wall(name, center, size, kTriggerLayer);
        node.GetComponent<BoxCollider2D>()->SetTrigger(true);
        node.AddComponent<ContactLog>();
        return node;
    }

    /// Flies a fresh ball from start along degrees at speed (physics units/s) until it is beyond `until` on
    /// its way; returns the ball's log.
    int EntersOnePass(Node& trigger, Vec2 start, float degrees, float speed, float travel) {
        Node& ball = Ball("Ball-pass", start);
        auto& log = ball.AddComponent<ContactLog>();
        const float rad = degrees * std::numbers::pi_v<float> / 180.0f;
        ball.GetComponent<Rigidbody2D>()->SetVelocity(Vec2{std::cos(rad), std::sin(rad)} * speed *
                                                      world.Scale());
        const int steps = static_cast<int>(std::ceil(travel / (speed * world.Scale() * kStep))) + 2;
        auto& triggerLog = *trigger.GetComponent<ContactLog>();
        triggerLog.entries.clear();
        Run(steps);
        const int seen = log.Count('T');
        EXPECT_EQ(triggerLog.Count('T'), seen) << "both sides hear of the same enters";
        ball.Destroy();
        scene->FlushDestroyed();
        return seen;
    }
};

// How far the infinite line through p along dir passes from the rectangle; 0 when it crosses it.
float LineToBox(Vec2 p, Vec2 dir, Vec2 center, Vec2 size) {
    float lowest = 1e9f;
    float highest = -1e9f;
    for (Vec2 corner : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}}) {
        const Vec2 c = center + Vec2{corner.x * size.x, corner.y * size.y} * 0.5f;
        const float side = Vec2::Cross(dir, c - p);
        lowest = std::min(lowest, side);
        highest = std::max(highest, side);
    }
    if (lowest <= 0.0f && highest >= 0.0f) return 0.0f;
    return std::min(std::abs(lowest), std::abs(highest));
}

struct PassCase {
    const char* name;
    float speed;
    Vec2 size;
};

class TriggerPass : public TriggerTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(TriggerPass, EveryPassThroughTheTriggerEntersItOnce) {
    const PassCase c = GetParam();
    const Vec2 center{0.0f, 500.0f};
    Node& trigger = Trigger("Brick-trigger", center, c.size);
    const float stepLength = c.speed * world.Scale() * kStep;
    int passes = 0;
    int misses = 0;
    int doubles = 0;
    int strays = 0;
    for (float degrees = 30.0f; degrees <= 150.0f; degrees += 8.5f) {
        const float rad = degrees * std::numbers::pi_v<float> / 180.0f;
        const Vec2 dir{std::cos(rad), std::sin(rad)};
        for (int phase = 0; phase < 7; ++phase) {
            for (float lateral : {-0.75f, -0.62f, -0.4f, 0.0f, 0.3f, 0.58f, 0.71f}) {
                // Aimed across the trigger (up to grazing its corners), starting a fraction of a step apart.
                const Vec2 through = center + Vec2{lateral * c.size.x, 0.0f};
                const Vec2 start = through - dir * (600.0f + stepLength * static_cast<float>(phase) / 7.0f);
                const float gap = LineToBox(start, dir, center, c.size) - 15.0f;
                if (std::abs(gap) < 0.5f)
                    continue;  // grazing within Box2D's tolerances: either answer is fair
                const int enters = EntersOnePass(trigger, start, degrees, c.speed, 1200.0f);
                if (gap > 0.0f) {
                    strays += enters != 0;
                    continue;
                }
                ++passes;
                misses += enters == 0;
                doubles += enters > 1;
            }
        }
    }
    EXPECT_EQ(misses, 0) << "of " << passes;
    EXPECT_EQ(doubles, 0) << "of " << passes;
    EXPECT_EQ(strays, 0) << "balls that passed by entered";
    EXPECT_GT(passes, 300);
}

INSTANTIATE_TEST_SUITE_P(Triggers, TriggerPass,
                         ::testing::Values(PassCase{"ThinAtLaunchSpeed", 10, {600, 4}},
                                           PassCase{"ThinAtSpeedCap", 30, {600, 4}},
                                           PassCase{"BrickAtLaunchSpeed", 10, {90, 90}},
                                           PassCase{"BrickAtSpeedCap", 30, {90, 90}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, StayingInsideEntersOnceAndComingBackEntersAgain) {
    Node& trigger = Trigger("Brick-big", {0.0f, 300.0f}, {400.0f, 200.0f});
    Wall("top", {0.0f, 600.0f}, {1000.0f, 100.0f});
    Node& ball = Ball("Ball-1", {0.0f, 0.0f});
    auto& body = *ball.GetComponent<Rigidbody2D>();
    body.SetVelocity({0.0f, 100.0f});  // slow: many steps inside
    Run(240);
    EXPECT_EQ(trigger.GetComponent<ContactLog>()->Count('T'), 1);

    // Fast, up through it, off the top wall (the solver bounces it) and back down through it.
    ball.Transform().localPosition = {0.0f, 0.0f};
    body.SetVelocity({0.0f, 3000.0f});
    Run(2);
    body.SetVelocity({0.0f, 3000.0f});
    Run(40);
    EXPECT_EQ(trigger.GetComponent<ContactLog>()->Count('T'), 3);
}

TEST_F(TriggerTest, TriggersThatMovedDownAreSweptWhereTheyAreNow) {
    // Thin, so that only the swept check can see a fast ball cross it.
    Node& trigger = Trigger("Brick-moving", {0.0f, 900.0f}, {300.0f, 4.0f});
    trigger.Transform().localPosition = {0.0f, 400.0f};
    // Steps of 50 units from 25 straddle the trigger without overlapping it: Box2D alone would miss it.
    Node& ball = Ball("Ball-1", {0.0f, 25.0f});
    ball.GetComponent<Rigidbody2D>()->SetVelocity({0.0f, 3000.0f});
    Run(10);  // 500 units: past the trigger's new place, short of its old one
    EXPECT_EQ(trigger.GetComponent<ContactLog>()->Count('T'), 1);
}

// Bystanders: triggers far off the ball's path, so that the board holds a few triggers or many.
class TriggerCount : public TriggerTest, public ::testing::WithParamInterface<int> {};

TEST_P(TriggerCount, TriggersThatCameWentAndMovedAreSweptAsTheyStandNow) {
    for (int i = 0; i < GetParam(); ++i)
        Trigger("Brick-far", {2000.0f + 100.0f * static_cast<float>(i % 5), 100.0f * static_cast<float>(i)},
                {90.0f, 90.0f});
    // Thin strips and steps of 50 units from 25: only the swept check can see the ball cross them.
    Node& gone = Trigger("Brick-gone", {0.0f, 200.0f}, {300.0f, 4.0f});
    Node& stays = Trigger("Brick-stays", {0.0f, 300.0f}, {300.0f, 4.0f});
    Node& moved = Trigger("Brick-moved", {0.0f, 400.0f}, {300.0f, 4.0f});
    Run(1);
    gone.GetComponent<BoxCollider2D>()->SetEnabled(false);
    moved.Transform().localPosition = {0.0f, 700.0f};
    Node& late = Trigger("Brick-late", {0.0f, 550.0f}, {300.0f, 4.0f});
    Node& ball = Ball("Ball-1", {0.0f, 25.0f});
    ball.GetComponent<Rigidbody2D>()->SetVelocity({0.0f, 3000.0f});
    Run(18);  // 900 units: past them all
    EXPECT_EQ(gone.GetComponent<ContactLog>()->Count('T'), 0);
    for (Node* strip : {&stays, &moved, &late}) {
        EXPECT_EQ(strip->GetComponent<ContactLog>()->Count('T'), 1) << strip->Name();
    }
}

INSTANTIATE_TEST_SUITE_P(Triggers, TriggerCount, ::testing::Values(0, 40),
                         [](const auto& info) { return "Bystanders" + std::to_string(info.param); });

TEST_F(TriggerTest, ABulletIsSweptWhereItsShapeSitsOnItsBody) {
    // A small fast disc that jumps over the thin strip from step to step; once it rides off the body's
    // origin, the origin's own path passes the strip by.
    Node& strip = Trigger("Brick-strip", {150.0f, 300.0f}, {100.0f, 4.0f});
    Node& ball = Ball("Ball-1", {0.0f, 25.0f}, 4.0f);
    ball.GetComponent<Rigidbody2D>()->SetVelocity({0.0f, 3000.0f});
    Run(1);
    ball.GetComponent<CircleCollider2D>()->SetOffset({150.0f, 0.0f});
    Run(12);
    EXPECT_EQ(strip.GetComponent<ContactLog>()->Count('T'), 1);
}

TEST_F(TriggerTest, ABulletThatBouncesWithinAStepSweepsTheCornerOfItsPath) {
    // A strip just in front of a wall: a ball bouncing off the wall always covers it, but the straight line
    // between its positions before and after the step can stay clear of it.
    Wall("right", {550.0f, 0.0f}, {100.0f, 4000.0f});
    Node& strip = Trigger("Brick-strip", {492.0f, 0.0f}, {4.0f, 4000.0f});
    int misses = 0;
    for (int phase = 0; phase < 10; ++phase) {
        Node& ball = Ball("Ball-1", {300.0f + 3.5f * static_cast<float>(phase), -200.0f});
        ball.GetComponent<Rigidbody2D>()->SetReactsInContact(true);
        ball.AddComponent<Reflector>().Launch(Vec2{1.0f, 1.0f}.Normalized() * 3000.0f);
        auto& log = *strip.GetComponent<ContactLog>();
        log.entries.clear();
        Run(12);
        misses += log.Count('T') != 1;
        ball.Destroy();
        scene->FlushDestroyed();
    }
    EXPECT_EQ(misses, 0);
}

TEST_F(TriggerTest, EntersArriveAfterTheStepAndNameTheOtherSide) {
    Node& trigger = Trigger("Brick-t", {0.0f, 200.0f}, {90.0f, 90.0f});
    Node& ball = Ball("Ball-1", {0.0f, 0.0f});
    ball.GetComponent<Rigidbody2D>()->SetReactsInContact(true);
    auto& ballLog = ball.AddComponent<ContactLog>();
    ball.GetComponent<Rigidbody2D>()->SetVelocity({0.0f, 3000.0f});
    Run(10);
    ASSERT_EQ(ballLog.Count('T'), 1);
    EXPECT_FALSE(ballLog.entries[0].duringStep);
    EXPECT_EQ(ballLog.entries[0].other, trigger.GetComponent<BoxCollider2D>());
    const auto& triggerLog = *trigger.GetComponent<ContactLog>();
    ASSERT_EQ(triggerLog.Count('T'), 1);
    EXPECT_EQ(triggerLog.entries[0].other, ball.GetComponent<CircleCollider2D>());
    EXPECT_EQ(ballLog.Count('E'), 0) << "a trigger is passed through";
}

TEST_F(TriggerTest, LayersThatDoNotCollideAreNotSwept) {
    Node& matrixOff = Trigger("Brick-a", {-200.0f, 300.0f}, {300.0f, 4.0f});
    Node& excluded = Trigger("Brick-b", {200.0f, 300.0f}, {300.0f, 4.0f});
    excluded.GetComponent<BoxCollider2D>()->SetLayer(13);
    PhysicsLayers::SetLayerCollision(kBallLayer, kTriggerLayer, false);
    for (float x : {-200.0f, 200.0f}) {
        Node& ball = Ball("Ball", {x, 0.0f});
        ball.GetComponent<CircleCollider2D>()->SetExcludeLayers(PhysicsLayers::MaskOf(13));
        ball.GetComponent<Rigidbody2D>()->SetVelocity({0.0f, 3000.0f});
    }
    Run(20);
    EXPECT_EQ(matrixOff.GetComponent<ContactLog>()->Count('T'), 0);
    EXPECT_EQ(excluded.GetComponent<ContactLog>()->Count('T'), 0);
}

}  // namespace
}  // namespace engine::testing
