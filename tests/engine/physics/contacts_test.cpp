/*
 * Drives balls into walls, bricks and each other and checks the collision callbacks that come out.
 * ContactLog components on the nodes record enters as 'E' and exits as 'X' while Run steps the
 * world, and the tests read the logs afterwards. Besides the contents and pairing of the
 * callbacks, the tests cover what keeps two colliders apart, namely excluded layers on a collider
 * and the layer matrix, and contacts with a slanted polygon side. Layer names and the matrix are
 * set through PhysicsLayers, not through the world object.
 */
#include <map>

#include "engine/physics/PolygonCollider2D.h"
#include "tests/engine/physics/physics_fixture.h"

namespace engine::testing {
namespace {

// The wall's left face is at x = 550, so the ball touches it after about 135 units, in the ninth
// step, and has bounced clear well before the twentieth. That is why exactly one enter is expected
// on each side.
TEST_F(PhysicsTest, NormalsPointFromTheOtherColliderIntoTheReceiver) {
    Node& wall = Wall("right", {600.0f, 0.0f}, {100.0f, 400.0f});
    auto& wallLog = wall.AddComponent<ContactLog>();
    Node& ball = Ball("Ball-1", {400.0f, 0.0f});
    auto& ballLog = ball.AddComponent<ContactLog>();
    ball.GetComponent<Rigidbody2D>()->SetVelocity({1000.0f, 0.0f});
    Run(20);

    ASSERT_EQ(ballLog.Count('E'), 1);
    const auto& seenByBall = ballLog.entries[0];
    EXPECT_EQ(seenByBall.other, wall.GetComponent<BoxCollider2D>());
    EXPECT_NEAR(seenByBall.normal.x, -1.0f, 1e-5f);
    EXPECT_NEAR(seenByBall.normal.y, 0.0f, 1e-5f);
    ASSERT_GE(seenByBall.pointCount, 1);
    EXPECT_NEAR(seenByBall.point.x, 550.0f, 1.5f);
    EXPECT_NEAR(seenByBall.point.y, 0.0f, 1e-3f);
    // Relative velocity is the receiver's velocity minus the other's. The normal points back at
    // the receiver, so their dot product is negative while the two approach.
    EXPECT_LT(Vec2::Dot(seenByBall.relativeVelocity, seenByBall.normal), 0.0f) << "the ball was approaching";

    ASSERT_EQ(wallLog.Count('E'), 1);
    EXPECT_EQ(wallLog.entries[0].other, ball.GetComponent<CircleCollider2D>());
    EXPECT_NEAR(wallLog.entries[0].normal.x, 1.0f, 1e-5f);
    // Both sides describe the same contact, so the wall sees the normal and the relative velocity
    // with opposite signs.
    EXPECT_NEAR(wallLog.entries[0].relativeVelocity.x, -seenByBall.relativeVelocity.x, 1e-3f);
}

TEST_F(PhysicsTest, EveryEnterIsFollowedByOneExitForTheSameCollider) {
    Box({1080.0f, 1368.0f});
    Wall("Brick", {540.0f, 700.0f}, {90.0f, 90.0f}, 12);
    std::vector<ContactLog*> logs;
    for (int i = 0; i < 12; ++i) {
        Node& ball = Ball("Ball-" + std::to_string(i), {100.0f + 80.0f * static_cast<float>(i), 100.0f});
        // Even balls get their callbacks inside the step and odd ones after it, so both delivery
        // paths must keep enters and exits paired.
        ball.GetComponent<Rigidbody2D>()->SetReactsInContact(i % 2 == 0);
        auto& reflector = ball.AddComponent<Reflector>();
        reflector.Launch(Vec2{0.3f + 0.05f * static_cast<float>(i), 1.0f}.Normalized() * 3000.0f);
        logs.push_back(&ball.AddComponent<ContactLog>());
    }
    Run(600);
    for (const ContactLog* log : logs) {
        // Counts the open contacts for each collider, starting from 0. An enter must raise the
        // count to exactly 1 and an exit must bring it back to 0. Contacts still open at the end
        // are accepted, since a ball may be touching something when the run stops.
        std::map<Collider2D*, int> open;
        for (const auto& e : log->entries) {
            if (e.kind == 'E') {
                EXPECT_EQ(++open[e.other], 1) << "two enters without an exit";
            } else if (e.kind == 'X') {
                EXPECT_EQ(--open[e.other], 0) << "an exit without an enter";
            }
        }
        EXPECT_GT(log->Count('E'), 10);
    }
}

TEST_F(PhysicsTest, LayerMatrixAndExcludedLayersLetBallsThrough) {
    PhysicsLayers::SetName(12, "Bricks");
    Node& brick = Wall("Brick", {0.0f, 300.0f}, {400.0f, 90.0f}, PhysicsLayers::NameToLayer("Bricks"));
    auto& brickLog = brick.AddComponent<ContactLog>();
    Node& ball = Ball("Ball-1", {0.0f, 0.0f});
    auto& body = *ball.GetComponent<Rigidbody2D>();

    // The exclusion is set on the ball alone and is enough to stop the contact. Forty steps at
    // 1000 carry the ball about 667 units, past the brick that spans y 255 to 345.
    ball.GetComponent<CircleCollider2D>()->SetExcludeLayers(PhysicsLayers::GetMask({"Bricks"}));
    body.SetVelocity({0.0f, 1000.0f});
    Run(40);
    EXPECT_EQ(brickLog.Count('E'), 0);
    EXPECT_GT(ball.Transform().localPosition.y, 400.0f) << "passed through";

    // Back below it; now the matrix alone keeps them apart, then lets them touch again.
    ball.GetComponent<CircleCollider2D>()->SetExcludeLayers(0);
    PhysicsLayers::SetLayerCollision(kBallLayer, 12, false);
    // The pair was set as (ball, 12) and is read as (12, ball): the matrix must be symmetric.
    EXPECT_FALSE(PhysicsLayers::LayersCollide(12, kBallLayer));
    ball.Transform().localPosition = {0.0f, 0.0f};
    Run(40);
    EXPECT_EQ(brickLog.Count('E'), 0);

    PhysicsLayers::SetLayerCollision(kBallLayer, 12, true);
    ball.Transform().localPosition = {0.0f, 0.0f};
    body.SetVelocity({0.0f, 1000.0f});
    Run(40);
    // The two earlier passes added no enters, so the total of 1 comes from this run. The ball
    // touches with its centre near y = 240, 15 below the brick's face, and then turns back.
    EXPECT_EQ(brickLog.Count('E'), 1);
    EXPECT_LT(ball.Transform().localPosition.y, 240.0f) << "bounced off";
}

// If they collided, the balls would meet after closing 270 of the 300 units between them. Instead
// each travels 500 units in half a second, ending at 500 and at 300 - 500 = -200.
TEST_F(PhysicsTest, BallsOnALayerThatIgnoresItselfPassThroughEachOther) {
    PhysicsLayers::SetLayerCollision(kBallLayer, kBallLayer, false);
    Node& left = Ball("Ball-1", {0.0f, 0.0f});
    Node& right = Ball("Ball-2", {300.0f, 0.0f});
    auto& log = left.AddComponent<ContactLog>();
    left.GetComponent<Rigidbody2D>()->SetVelocity({1000.0f, 0.0f});
    right.GetComponent<Rigidbody2D>()->SetVelocity({-1000.0f, 0.0f});
    Run(30);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_NEAR(left.Transform().localPosition.x, 500.0f, 1.0f);
    EXPECT_NEAR(right.Transform().localPosition.x, -200.0f, 1.0f);
}

// Layers run from 0 to 31. An unknown name gives -1, whose mask is 0, so it adds nothing to a
// combined mask: {"Bounds", "none"} is just 1 << 11 = 2048. Layer 32 is refused both when it is
// named and when a node is put on it.
TEST_F(PhysicsTest, LayersAreNamedAndCheckedWithinRange) {
    PhysicsLayers::SetName(11, "Bounds");
    EXPECT_EQ(PhysicsLayers::NameToLayer("Bounds"), 11);
    EXPECT_EQ(PhysicsLayers::NameToLayer("none"), -1);
    EXPECT_EQ(PhysicsLayers::NameToLayer("Default"), 0);
    EXPECT_EQ(PhysicsLayers::MaskOf(-1), 0u);
    EXPECT_EQ(PhysicsLayers::GetMask({"Bounds", "none"}), 2048u);
    EXPECT_THROW(PhysicsLayers::SetName(32, "x"), std::logic_error);
    EXPECT_THROW(Wall("w", {}, {10, 10}, 32), std::logic_error);
}

TEST_F(PhysicsTest, TriangleCollidersBounceOffTheirSlantedSide) {
    // A triangle keeping the lower-right half of a 90-unit cell: its slanted face looks up and left.
    Node& brick = Root().CreateChild("Brick-tri");
    brick.Transform().localPosition = {0.0f, 0.0f};
    brick.Transform().sizeDelta = {90.0f, 90.0f};
    const Vec2 points[] = {{-45, -45}, {45, -45}, {45, 45}};
    brick.AddComponent<PolygonCollider2D>().SetPoints(points);
    // The ball flies along the diagonal at right angles to the slanted side, which lies on y = x,
    // so the expected normal is straight back along its path.
    Node& ball = Ball("Ball-1", {-200.0f, 200.0f});
    auto& log = ball.AddComponent<ContactLog>();
    ball.GetComponent<Rigidbody2D>()->SetVelocity(Vec2{1.0f, -1.0f} * 700.0f);
    Run(40);
    ASSERT_EQ(log.Count('E'), 1);
    EXPECT_NEAR(log.entries[0].normal.x, -std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(log.entries[0].normal.y, std::sqrt(0.5f), 1e-4f);

    const Vec2 tooFew[] = {{0, 0}, {1, 1}};
    EXPECT_THROW(brick.GetComponent<PolygonCollider2D>()->SetPoints(tooFew), std::logic_error);
    const Vec2 flat[] = {{0, 0}, {10, 0}, {20, 0}};
    // Three points on a line pass the count check that two points fail. They enclose no area, so
    // the collider is left detached instead of throwing.
    brick.GetComponent<PolygonCollider2D>()->SetPoints(flat);
    EXPECT_FALSE(brick.GetComponent<PolygonCollider2D>()->IsAttached()) << "a flat outline touches nothing";
}

}  // namespace
}  // namespace engine::testing
