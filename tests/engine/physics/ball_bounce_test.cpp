// A ball that sets its own velocity inside the contact must leave with exactly that velocity: the engine's
// own bounce never fights it, at the launch speed and at the speed cap.
#include <cmath>
#include <numbers>

#include "tests/engine/physics/physics_fixture.h"

namespace engine::testing {
namespace {

struct BounceCase {
    float speed;    // physics units per second
    float degrees;  // launch direction
};

class BallBounce : public PhysicsTest, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(BallBounce, LeavesEveryContactWithTheVelocityItChoseAndStaysInside) {
    const Vec2 area{1080.0f, 1368.0f};
    Box(area);
    // A block of bricks in the middle gives faces and corners besides the walls.
    for (int col = 0; col < 3; ++col) {
        for (int row = 0; row < 2; ++row) {
            Wall("Brick", {444.0f + 96.0f * col, 700.0f + 96.0f * row}, {90.0f, 90.0f}, 12);
        }
    }
    Node& ballNode = Ball("Ball-1", {540.0f, 200.0f});
    auto& body = *ballNode.GetComponent<Rigidbody2D>();
    body.SetReactsInContact(true);
    auto& ball = ballNode.AddComponent<Reflector>();

    const BounceCase c = GetParam();
    const float rad = c.degrees * std::numbers::pi_v<float> / 180.0f;
    const float speed = c.speed * world.Scale();
    ball.Launch(Vec2{std::cos(rad), std::sin(rad)} * speed);

    for (int step = 0; step < 1200; ++step) {
        world.Step(kStep);
        const Vec2 v = body.Velocity();
        ASSERT_NEAR(v.x, ball.wanted.x, 1e-3f) << "step " << step;
        ASSERT_NEAR(v.y, ball.wanted.y, 1e-3f) << "step " << step;
        ASSERT_NEAR(ball.wanted.Length(), speed, speed * 1e-4f);
        const Vec2 p = ballNode.Transform().WorldPosition();
        // Box2D lets a body sink up to a slop (half a board unit) into what it touches.
        ASSERT_GT(p.x, 15.0f - 1.0f);
        ASSERT_LT(p.x, area.x - 15.0f + 1.0f);
        ASSERT_GT(p.y, 15.0f - 1.0f);
        ASSERT_LT(p.y, area.y - 15.0f + 1.0f);
    }
    EXPECT_GT(ball.bounces, 20);
}

INSTANTIATE_TEST_SUITE_P(Speeds, BallBounce,
                         ::testing::Values(BounceCase{10, 90}, BounceCase{10, 37}, BounceCase{10, 135},
                                           BounceCase{30, 90}, BounceCase{30, 7}, BounceCase{30, 45},
                                           BounceCase{30, 61.3f}, BounceCase{30, 118}, BounceCase{30, 176}));

// A ball that turns straight back at a wall retraces its path only if the solver never moved it along its own
// mirror bounce: the engine's bounce would show as a sideways offset on the way back.
class Returner : public Component {
public:
    void OnCollisionEnter2D(const Collision2D& c) override {
        auto& body = *GetNode().GetComponent<Rigidbody2D>();
        if (Vec2::Dot(wanted, c.normal) >= 0.0f) return;
        wanted = -wanted;
        body.SetVelocity(wanted);
        ++turns;
    }
    void OnCollisionExit2D(const Collision2D&) override {
        GetNode().GetComponent<Rigidbody2D>()->SetVelocity(wanted);
    }
    Vec2 wanted;
    int turns = 0;
};

class BallReturn : public PhysicsTest, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(BallReturn, RetracesItsPathAfterTurningBackAtTheWall) {
    Wall("right", {1000.0f, 0.0f}, {100.0f, 4000.0f});
    const Vec2 start{0.0f, 0.0f};
    Node& ballNode = Ball("Ball-1", start);
    auto& body = *ballNode.GetComponent<Rigidbody2D>();
    body.SetReactsInContact(true);
    auto& ball = ballNode.AddComponent<Returner>();
    const BounceCase c = GetParam();
    const float rad = c.degrees * std::numbers::pi_v<float> / 180.0f;
    ball.wanted = Vec2{std::cos(rad), std::sin(rad)} * (c.speed * world.Scale());
    body.SetVelocity(ball.wanted);

    int steps = 0;
    while (ball.turns == 0 && steps < 600) {
        world.Step(kStep);
        ++steps;
    }
    ASSERT_EQ(ball.turns, 1);
    // Back past the start: the path there must cross it.
    while (ballNode.Transform().WorldPosition().x > start.x && steps < 1200) {
        world.Step(kStep);
        ++steps;
    }
    const Vec2 p = ballNode.Transform().WorldPosition();
    const float offLine = std::abs(Vec2::Cross(p - start, ball.wanted.Normalized()));
    // Box2D's position correction may push the ball out along the normal by about a slop (half a unit) per
    // contact; a solver bounce would have carried it several units along its mirror path.
    EXPECT_LT(offLine, 1.5f);
    EXPECT_NEAR(body.Velocity().x, ball.wanted.x, 1e-3f);
    EXPECT_NEAR(body.Velocity().y, ball.wanted.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Angles, BallReturn,
                         ::testing::Values(BounceCase{10, 0}, BounceCase{10, 30}, BounceCase{10, 60},
                                           BounceCase{30, 0}, BounceCase{30, 20}, BounceCase{30, 45},
                                           BounceCase{30, -40}));

TEST_F(PhysicsTest, ReactingBallGetsItsCollisionInsideTheStepAndTheWallAfterIt) {
    Wall("right", {600.0f, 0.0f}, {100.0f, 400.0f});
    Node& ballNode = Ball("Ball-1", {400.0f, 0.0f});
    ballNode.GetComponent<Rigidbody2D>()->SetReactsInContact(true);
    auto& ballLog = ballNode.AddComponent<ContactLog>();
    auto& wallLog = Root().FindDirectChild("right")->AddComponent<ContactLog>();
    ballNode.GetComponent<Rigidbody2D>()->SetVelocity({3000.0f, 0.0f});

    Run(10);

    ASSERT_GE(ballLog.Count('E'), 1);
    EXPECT_TRUE(ballLog.entries[0].duringStep);
    ASSERT_GE(wallLog.Count('E'), 1);
    EXPECT_FALSE(wallLog.entries[0].duringStep);
}

TEST_F(PhysicsTest, WithoutReactingTheSolverBouncesAndCallbacksComeAfterTheStep) {
    Wall("right", {600.0f, 0.0f}, {100.0f, 400.0f});
    Node& ballNode = Ball("Ball-1", {400.0f, 0.0f});
    auto& log = ballNode.AddComponent<ContactLog>();
    auto& body = *ballNode.GetComponent<Rigidbody2D>();
    body.SetVelocity({1000.0f, 0.0f});

    Run(30);

    ASSERT_EQ(log.Count('E'), 1);
    EXPECT_FALSE(log.entries[0].duringStep);
    // Restitution 1 on the ball: the solver alone sends it back at about the same speed.
    EXPECT_NEAR(body.Velocity().x, -1000.0f, 1.0f);
}

}  // namespace
}  // namespace engine::testing
