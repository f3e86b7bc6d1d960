#include "board/Ball.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "board/Brick.h"
#include "board/BrickGame.h"
#include "board/harness/BoardSimulation.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "tests/board/SheetText.h"

namespace rebound {
namespace {

using test::SheetText;

engine::Vec2 Unit(float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    return {std::cos(a), std::sin(a)};
}

float Degrees(engine::Vec2 v) {
    return std::atan2(v.y, v.x) * 180.0f / std::numbers::pi_v<float>;
}

TEST(BallMotion, SpeedGrowsWithFlightTimeUpToTheCap) {
    double now = 0.0;
    engine::Time::SetRealClock([&now] { return now; });
    engine::Node node("Ball-00");
    Ball& ball = node.AddComponent<Ball>();
    ball.Shoot({0.0f, 100.0f}, 10.0f);
    struct Case {
        double t;
        float speed;
    };
    const Case cases[] = {{0.0, 10},  {1.9, 10},  {2.0, 11},  {9.99, 14}, {10.0, 15}, {10.5, 15}, {11.0, 16},
                          {15.0, 20}, {15.5, 20}, {16.0, 22}, {19.0, 28}, {20.0, 30}, {25.0, 30}};
    for (const Case& c : cases) {
        now = c.t;
        ball.SpeedUp();
        EXPECT_EQ(ball.mSpeed, c.speed) << "t=" << c.t;
    }
    engine::Time::SetRealClock({});
}

TEST(BallMotion, DeflectionTurnsAtMostFiveDegreesTowardTheNearestDiagonal) {
    struct Case {
        engine::Vec2 velocity;
        float to;
    };
    // The axes sit halfway between two diagonals: the tie goes to the even multiple of 90°, so 0° turns
    // toward −45°, 90° and 180° toward 135°, −90° toward −45°.
    const Case cases[] = {{{10.0f, 0.0f}, -5.0f},   {{0.0f, 10.0f}, 95.0f},      {{-10.0f, 0.0f}, 175.0f},
                          {{0.0f, -10.0f}, -85.0f}, {Unit(44.0f) * 3.0f, 45.0f}, {Unit(46.0f), 45.0f},
                          {Unit(-170.0f), -165.0f}, {Unit(120.0f), 125.0f}};
    for (const Case& c : cases) {
        const engine::Vec2 out = Ball::DeflectionToDiagonal(c.velocity, 5.0f);
        EXPECT_NEAR(Degrees(out), c.to, 1e-3f) << c.to;
        EXPECT_NEAR(out.Length(), 1.0f, 1e-5f);
    }
}

TEST(BallMotion, NormalsSnapToMultiplesOf45DegreesWithHalvesToEven) {
    struct Case {
        float angle;
        float snapped;
    };
    const Case cases[] = {{67.5f, 90.0f},  {22.5f, 0.0f},    {67.6f, 90.0f}, {67.4f, 45.0f},
                          {112.5f, 90.0f}, {157.5f, 180.0f}, {-22.5f, 0.0f}, {-67.5f, -90.0f},
                          {30.0f, 45.0f},  {-100.0f, -90.0f}};
    for (const Case& c : cases) {
        const engine::Vec2 n = BrickGameBase::FixCollideNormal(Unit(c.angle));
        const float got = Degrees(n);
        EXPECT_NEAR(std::abs(got) == 180.0f ? 180.0f : got, c.snapped, 1e-3f) << c.angle;
    }
}

// A row of bricks as the board holds it: the normal correction consults the grid around the brick hit.
class CornerCorrection : public ::testing::Test {
protected:
    BrickGame& Start(const std::vector<std::vector<std::string>>& lines) {
        std::string error;
        EXPECT_TRUE(sim.StartLevel(SheetText(lines), 1, &error)) << error;
        return sim.Game();
    }
    /// World position of a point given relative to a brick's centre.
    engine::Vec2 AtBrick(const Brick& brick, engine::Vec2 offset) {
        return brick.Transform().LocalToWorld(offset);
    }

    BoardSimulation sim{3};
};

TEST_F(CornerCorrection, FlatWallTurnsSeamCornersIntoFlatBounces) {
    // Row 5 holds a wall of adjacent squares from column 2 to 6; a lone square stands at column 9.
    BrickGame& game = Start({{},
                             {},
                             {},
                             {},
                             {},
                             {},
                             {"", "", "1;5", "1;5", "1;5", "1;5", "1;5", "", "", "1;5"},
                             {},
                             {},
                             {},
                             {},
                             {}});
    Brick& wall = *game.BrickAt(5, 4);
    Brick& lone = *game.BrickAt(5, 9);
    const engine::Vec2 lowerRight{45.0f, -45.0f};
    const engine::Vec2 diagonal = Unit(-45.0f);

    // The seam between two wall bricks: the face continues, so the bounce is flat (straight down).
    const engine::Vec2 atSeam = game.FixCollideNormal(diagonal, &wall, AtBrick(wall, lowerRight));
    EXPECT_NEAR(atSeam.x, 0.0f, 1e-6f);
    EXPECT_NEAR(atSeam.y, -1.0f, 1e-6f);
    // The same contact on the lone brick's corner keeps the diagonal.
    const engine::Vec2 atCorner = game.FixCollideNormal(diagonal, &lone, AtBrick(lone, lowerRight));
    EXPECT_NEAR(atCorner.x, diagonal.x, 1e-6f);
    EXPECT_NEAR(atCorner.y, diagonal.y, 1e-6f);
    // Away from the corner the diagonal is kept whatever the neighbours (|h| < 0.65 × 90 = 58.5).
    const engine::Vec2 near = game.FixCollideNormal(diagonal, &wall, AtBrick(wall, {45.0f, -36.0f}));
    EXPECT_NEAR(near.x, diagonal.x, 1e-6f);
    // The wall's end is a real corner.
    Brick& end = *game.BrickAt(5, 6);
    const engine::Vec2 atEnd = game.FixCollideNormal(diagonal, &end, AtBrick(end, lowerRight));
    EXPECT_NEAR(atEnd.x, diagonal.x, 1e-6f);
    // A broken neighbour no longer continues the face.
    game.BrickAt(5, 5)->ClearBrick(HitType::Normal);
    const engine::Vec2 nextToBroken = game.FixCollideNormal(diagonal, &wall, AtBrick(wall, lowerRight));
    EXPECT_NEAR(nextToBroken.x, diagonal.x, 1e-6f);
    // Axis-aligned normals pass untouched.
    const engine::Vec2 flat = game.FixCollideNormal(Unit(-80.0f), &wall, AtBrick(wall, lowerRight));
    EXPECT_NEAR(flat.y, -1.0f, 1e-6f);
}

TEST_F(CornerCorrection, StackedColumnTurnsSideCornersIntoFlatBounces) {
    BrickGame& game = Start({{}, {"", "", "", "1;5"}, {"", "", "", "1;5"}, {}, {}});
    Brick& lower = *game.BrickAt(2, 3);
    const engine::Vec2 n = game.FixCollideNormal(Unit(45.0f), &lower, AtBrick(lower, {45.0f, 45.0f}));
    EXPECT_NEAR(n.x, 1.0f, 1e-6f);
    EXPECT_NEAR(n.y, 0.0f, 1e-6f);
}

class BallContacts : public CornerCorrection {
protected:
    /// A contact of the ball with a brick's face, as the physics layer reports it.
    engine::Collision2D Touch(Brick& brick, engine::Vec2 normal, engine::Vec2 offset) {
        engine::Collision2D c;
        c.collider = brick.GetCollider();
        c.node = &brick.GetNode();
        c.points[0] = AtBrick(brick, offset);
        c.pointCount = 1;
        c.normal = normal;
        return c;
    }
    Ball& Flying(BrickGame& game, engine::Vec2 velocity) {
        Ball& ball = *game.mBalls[0];
        ball.Shoot(ball.LocalPosition() + velocity, 10.0f);
        return ball;
    }
};

TEST_F(BallContacts, BouncesReflectCountAndStop) {
    BrickGame& game = Start({{}, {"", "", "", "", "", "1;3", "10"}, {}, {}});
    Brick& square = *game.BrickAt(2, 5);
    Brick& iron = *game.BrickAt(2, 6);
    Ball& ball = Flying(game, {0.0f, 1.0f});

    // Hitting the bottom face from below: reflected straight down, the hit counts.
    ball.OnCollisionEnter2D(Touch(square, {0.0f, -1.0f}, {0.0f, -45.0f}));
    EXPECT_EQ(square.m_Number, 2);
    EXPECT_NEAR(ball.mVelocity.y, -10.0f, 1e-4f);
    EXPECT_EQ(ball.mUselessCollideCount, 0);
    // A contact whose normal points along the motion is one the ball is leaving: ignored.
    ball.OnCollisionEnter2D(Touch(square, {0.0f, -1.0f}, {0.0f, -45.0f}));
    EXPECT_EQ(square.m_Number, 2);
    // An iron brick refuses the hit, so the bounce counts as useless.
    ball.mVelocity = {0.0f, 10.0f};
    ball.OnCollisionEnter2D(Touch(iron, {0.0f, -1.0f}, {0.0f, -45.0f}));
    EXPECT_EQ(ball.mUselessCollideCount, 1);

    // Eight useless bounces nudge the path 5° toward a diagonal and restart the count.
    ball.mUselessCollideCount = 7;
    ball.mVelocity = {0.0f, 10.0f};
    ball.OnCollisionEnter2D(Touch(iron, {0.0f, -1.0f}, {0.0f, -45.0f}));
    EXPECT_EQ(ball.mUselessCollideCount, 0);
    EXPECT_NEAR(Degrees(ball.mVelocity), -85.0f, 1e-3f);

    // Moving up along the bottom wall is a graze; moving down onto it stops the ball on the launch line.
    engine::Node& bottom = *game.GetNode().FindDirectChild(BrickGameBase::BoundsBottomName);
    engine::Collision2D floor;
    floor.collider = bottom.GetComponent<engine::Collider2D>();
    floor.node = &bottom;
    floor.points[0] = game.GetNode().Transform().LocalToWorld({300.0f, 0.0f});
    floor.pointCount = 1;
    floor.normal = {0.0f, 1.0f};
    ball.mVelocity = {3.0f, 4.0f};
    ball.OnCollisionEnter2D(floor);
    EXPECT_EQ(ball.state, BallState::Shooting);
    ball.SetPosition(300.0f, 40.0f);
    ball.mVelocity = {3.0f, -4.0f};
    ball.OnCollisionEnter2D(floor);
    EXPECT_EQ(ball.state, BallState::Recycling);
    EXPECT_EQ(ball.LocalPosition(), (engine::Vec2{300.0f, ball.m_Radius}));
    EXPECT_EQ(ball.mVelocity, (engine::Vec2{}));
    // A stopped ball no longer reacts.
    ball.OnCollisionEnter2D(Touch(square, {0.0f, -1.0f}, {0.0f, -45.0f}));
    EXPECT_EQ(square.m_Number, 2);
}

TEST_F(BallContacts, LoneCornerSendsTheBallBackAlongTheDiagonal) {
    BrickGame& game = Start({{}, {"", "", "", "", "", "1;3"}, {}, {}});
    Brick& square = *game.BrickAt(2, 5);
    Ball& ball = Flying(game, Unit(45.0f));
    ball.OnCollisionEnter2D(Touch(square, Unit(-135.0f), {-45.0f, -45.0f}));
    EXPECT_NEAR(Degrees(ball.mVelocity), -135.0f, 1e-3f);
}

}  // namespace
}  // namespace rebound

namespace rebound {
namespace {

TEST(BallMotion, AShotAtTheBallItselfGoesStraightUp) {
    engine::Node node("Ball-00");
    Ball& ball = node.AddComponent<Ball>();
    ball.SetPosition(540.0f, 15.0f);
    ball.Shoot({540.0f, 15.0f}, 10.0f);
    EXPECT_EQ(ball.mVelocity, (engine::Vec2{0.0f, 10.0f}));
    EXPECT_EQ(ball.state, BallState::Shooting);
}

}  // namespace
}  // namespace rebound
