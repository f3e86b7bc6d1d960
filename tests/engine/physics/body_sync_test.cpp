// Bodies and nodes stay in step: dynamic bodies carry their nodes, code that moves a node carries its body,
// and outlines come from the node's rect, pivot, scale and rotation.
#include <cmath>

#include "tests/engine/physics/physics_fixture.h"

namespace engine::testing {
namespace {

// The container turns local (10, 10) into world (100 + 2 * 10, 50 + 2 * 10) = (120, 70). Velocity
// is in world units, so the parent's scale must be divided out when the body's position is written
// back to the node.
TEST_F(PhysicsTest, ADynamicBodyMovesItsNodeUnderAScaledParent) {
    Node& container = Root().CreateChild("balls");
    container.Transform().localPosition = {100.0f, 50.0f};
    container.Transform().localScale = {2.0f, 2.0f};
    Node& ball = container.CreateChild("Ball-1");
    ball.Transform().localPosition = {10.0f, 10.0f};  // world (120, 70)
    ball.AddComponent<Rigidbody2D>().SetVelocity({600.0f, 0.0f});
    ball.AddComponent<CircleCollider2D>().SetRadius(15.0f);
    EXPECT_NEAR(ball.GetComponent<Rigidbody2D>()->Position().x, 120.0f, 1e-3f);

    // Sixty steps make one second, so the ball covers 600 world units: 120 + 600 = 720. In the
    // container's space that is (720 - 100) / 2 = 310, a move of 300 local units.
    Run(60);
    EXPECT_NEAR(ball.Transform().WorldPosition().x, 720.0f, 0.1f);
    EXPECT_NEAR(ball.Transform().WorldPosition().y, 70.0f, 1e-3f);
    EXPECT_NEAR(ball.Transform().localPosition.x, 310.0f, 0.05f);
}

TEST_F(PhysicsTest, MovingANodeByCodeCarriesItsBodyAndKeepsTheVelocity) {
    Node& ball = Ball("Ball-1", {0.0f, 0.0f});
    auto& body = *ball.GetComponent<Rigidbody2D>();
    body.SetVelocity({0.0f, 600.0f});
    Run(10);
    // The write between steps must win over the body's own position and must not count as motion.
    // The y of about 100 gained so far is dropped, and ten more steps at 600 add 100 again. A body
    // that ignored the move would end at x 0, y 200.
    ball.Transform().localPosition = {500.0f, 0.0f};
    Run(10);
    EXPECT_NEAR(ball.Transform().localPosition.x, 500.0f, 1e-3f);
    EXPECT_NEAR(ball.Transform().localPosition.y, 100.0f, 0.05f);
    EXPECT_NEAR(body.Velocity().y, 600.0f, 1e-3f);
}

// With no velocity set, a kinematic body takes the position its node was given, here at the next
// step. With a velocity, the body leads and the node follows: 120 units per second for 30 steps is
// 60 units.
TEST_F(PhysicsTest, KinematicBodiesFollowTheirNodeOrTheirVelocity) {
    Node& paddle = Root().CreateChild("paddle");
    paddle.Transform().sizeDelta = {200.0f, 20.0f};
    auto& body = paddle.AddComponent<Rigidbody2D>(BodyType::Kinematic);
    paddle.AddComponent<BoxCollider2D>();
    paddle.Transform().localPosition = {300.0f, 0.0f};
    Run(1);
    EXPECT_NEAR(body.Position().x, 300.0f, 1e-3f);
    body.SetVelocity({0.0f, 120.0f});
    Run(30);
    EXPECT_NEAR(paddle.Transform().localPosition.y, 60.0f, 0.05f);
}

// A collider without a rigid body is attached on its own as a static one. Adding the body later
// must take the collider over, and disabling the body must hand it back without detaching it.
TEST_F(PhysicsTest, AColliderJoinsARigidBodyAddedLaterAndLeavesItWhenTheBodyGoes) {
    Node& node = Root().CreateChild("Ball-1");
    auto& circle = node.AddComponent<CircleCollider2D>();
    circle.SetRadius(15.0f);
    EXPECT_TRUE(circle.IsAttached());
    EXPECT_EQ(circle.AttachedRigidbody(), nullptr);

    auto& body = node.AddComponent<Rigidbody2D>();
    EXPECT_EQ(circle.AttachedRigidbody(), &body);
    body.SetVelocity({600.0f, 0.0f});
    Run(30);
    EXPECT_NEAR(node.Transform().localPosition.x, 300.0f, 0.05f);

    body.SetEnabled(false);
    EXPECT_TRUE(circle.IsAttached());
    EXPECT_EQ(circle.AttachedRigidbody(), nullptr);
    Run(30);
    EXPECT_NEAR(node.Transform().localPosition.x, 300.0f, 0.05f) << "a static collider again";
    // The ball stopped at x = 300, so its left edge is at 285, and a cast circle of radius 5 stops
    // with its centre at 280. This shows that the static collider stands where the body left it,
    // not where it was first created.
    const auto hit = world.CircleCast({0.0f, 0.0f}, 5.0f, {1.0f, 0.0f});
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->centroid.x, 280.0f, 0.05f);
}

struct OutlineCase {
    const char* name;
    Vec2 pivot;
    Vec2 scale;
    // In degrees, as the Diamond case's 45 shows.
    float rotation;
    Vec2 size;
    Vec2 offset;
    float expectedLeftFace;  // where a circle cast along +x from far left meets the outline, at y = 0
};

class Outline : public PhysicsTest, public ::testing::WithParamInterface<OutlineCase> {};

// A cast of radius 0 is a plain ray, so the hit point is exactly where the line y = 0 enters the
// outline.
TEST_P(Outline, BoxOutlinesFollowTheRect) {
    const OutlineCase c = GetParam();
    Node& brick = Root().CreateChild("Brick");
    brick.Transform().localPosition = {500.0f, 0.0f};
    brick.Transform().pivot = c.pivot;
    brick.Transform().localScale = c.scale;
    brick.Transform().localRotation = c.rotation;
    brick.Transform().sizeDelta = c.size;
    brick.AddComponent<BoxCollider2D>().SetOffset(c.offset);
    const auto hit = world.CircleCast({-1000.0f, 0.0f}, 0.0f, {1.0f, 0.0f});
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.x, c.expectedLeftFace, 0.1f);
}

// The node stays at x = 500. Centred gives 500 - 45 = 455; a pivot x of 0 puts the left edge on
// the node itself; scale 2 doubles the half width to 90; the offset moves 455 to 435; the
// diamond's half diagonal is about 63.6, giving 436.4. The names become test name suffixes, so
// they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Rects, Outline,
    ::testing::Values(
        OutlineCase{"Centred", {0.5f, 0.5f}, {1, 1}, 0, {90, 90}, {}, 455.0f},
        OutlineCase{"LowerLeftPivot", {0.0f, 0.5f}, {1, 1}, 0, {90, 90}, {}, 500.0f},
        OutlineCase{"Scaled", {0.5f, 0.5f}, {2, 1}, 0, {90, 90}, {}, 410.0f},
        OutlineCase{"Offset", {0.5f, 0.5f}, {1, 1}, 0, {90, 90}, {-20, 0}, 435.0f},
        OutlineCase{"Diamond", {0.5f, 0.5f}, {1, 1}, 45, {90, 90}, {}, 500.0f - 45.0f * std::sqrt(2.0f)}),
    [](const auto& info) { return std::string(info.param.name); });

// A rect of 60 by 40 gives a radius of 20, so the ray stops at 500 - 20 = 480. An explicit radius
// replaces that default at once, with no step in between, and moves the hit to 495.
TEST_F(PhysicsTest, CirclesDefaultToHalfTheShorterSideOfTheRect) {
    Node& node = Root().CreateChild("coin");
    node.Transform().localPosition = {500.0f, 0.0f};
    node.Transform().sizeDelta = {60.0f, 40.0f};
    auto& circle = node.AddComponent<CircleCollider2D>();
    EXPECT_FLOAT_EQ(circle.Radius(), 20.0f);
    EXPECT_NEAR(world.CircleCast({0.0f, 0.0f}, 0.0f, {1.0f, 0.0f})->point.x, 480.0f, 0.1f);
    circle.SetRadius(5.0f);
    EXPECT_NEAR(world.CircleCast({0.0f, 0.0f}, 0.0f, {1.0f, 0.0f})->point.x, 495.0f, 0.1f);
}

}  // namespace
}  // namespace engine::testing
