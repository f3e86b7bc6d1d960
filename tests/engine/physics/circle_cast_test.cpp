/*
 * Casts a circle through a small scene of one wall and one brick and checks which collider stops
 * it, where its centre comes to rest and which way the normal points. The fixture builds the
 * scene, and a table of casts runs against it unchanged. The other tests aim at a corner or change
 * the scene first, by adding a trigger, disabling the wall or moving the brick. The world is
 * stepped in just one place, because a cast must see such changes without waiting for a step.
 */
#include <cmath>
#include <optional>

#include "tests/engine/physics/physics_fixture.h"

namespace engine::testing {
namespace {

constexpr float kRadius = 15.0f;

// A wall whose left face is at x = 500 and a 90-unit brick centred at (200, 300), on layers 11 and 12.
class CircleCastTest : public PhysicsTest {
protected:
    // The brick spans x 155 to 245 and y 255 to 345, and the wall spans y -1000 to 1000. The
    // expected values below are these faces moved out by the radius, such as 500 - 15 = 485 for
    // the wall.
    CircleCastTest() {
        Wall("wall", {550.0f, 0.0f}, {100.0f, 2000.0f});
        Wall("Brick", {200.0f, 300.0f}, {90.0f, 90.0f}, 12);
    }
    // The name must belong to a direct child of the root that has a box collider, since the lookup
    // result is used without a null check.
    Collider2D* ColliderOf(const char* name) {
        return Root().FindDirectChild(name)->GetComponent<BoxCollider2D>();
    }
};

struct CastCase {
    const char* name;
    Vec2 origin;
    // Need not be of unit length: the table also casts along {3, 4} and {1, 1}.
    Vec2 direction;
    float distance;
    std::uint32_t mask;
    const char* hit;  // null: no hit
    // The circle's centre when it stops, not the contact point. Like the normal, it is ignored
    // when no hit is expected.
    Vec2 centroid;
    Vec2 normal;
};

// In the slanted case the centre moves from x = 100 to 485, which is 385 across and 385 * 4 / 3 =
// 513.3 up, ending at y = 413.3. The wall needs 485 units of travel, so 400 misses and 486 hits. A
// circle that starts touching or overlapping hits at its starting centre if it moves in, and hits
// nothing if it moves away or slides past.
const CastCase kCasts[] = {
    {"FaceOfTheWall", {0, 0}, {1, 0}, 1e9f, ~0u, "wall", {500 - kRadius, 0}, {-1, 0}},
    {"SlantedOntoTheWall",
     {100, -100},
     {3, 4},
     1e9f,
     ~0u,
     "wall",
     {500 - kRadius, -100 + (400 - kRadius) * 4 / 3},
     {-1, 0}},
    {"UnderTheBrick", {200, 0}, {0, 1}, 1e9f, ~0u, "Brick", {200, 255 - kRadius}, {0, -1}},
    {"NearestOfTwo", {0, 300}, {1, 0}, 1e9f, ~0u, "Brick", {155 - kRadius, 300}, {-1, 0}},
    {"MaskedBrickLetsTheWallBeHit", {0, 300}, {1, 0}, 1e9f, 1u << 11, "wall", {500 - kRadius, 300}, {-1, 0}},
    {"MaskWithoutEither", {0, 300}, {1, 0}, 1e9f, 1u << 3, nullptr, {}, {}},
    {"TooShort", {0, 0}, {1, 0}, 400.0f, ~0u, nullptr, {}, {}},
    {"JustLongEnough", {0, 0}, {1, 0}, 486.0f, ~0u, "wall", {500 - kRadius, 0}, {-1, 0}},
    {"TouchingAndMovingIn", {500 - kRadius, 0}, {1, 0}, 1e9f, ~0u, "wall", {500 - kRadius, 0}, {-1, 0}},
    {"OverlappingAndMovingIn", {505 - kRadius, 0}, {1, 1}, 1e9f, ~0u, "wall", {505 - kRadius, 0}, {-1, 0}},
    {"TouchingAndMovingAway", {500 - kRadius, 0}, {-1, 0}, 1e9f, 1u << 11, nullptr, {}, {}},
    {"OverlappingAndMovingAway", {505 - kRadius, 0}, {-1, 0.2f}, 1e9f, 1u << 11, nullptr, {}, {}},
    {"Parallel", {500 - kRadius - 1, -900}, {0, 1}, 1e9f, 1u << 11, nullptr, {}, {}},
};

TEST_F(CircleCastTest, HitsTheNearestApproachedColliderOnTheMask) {
    for (const CastCase& c : kCasts) {
        SCOPED_TRACE(c.name);
        const std::optional<RaycastHit2D> hit =
            world.CircleCast(c.origin, kRadius, c.direction, c.distance, c.mask);
        if (!c.hit) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        // A fatal failure here ends the whole test, so the cases after it in the table do not run.
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->collider, ColliderOf(c.hit));
        EXPECT_NEAR(hit->centroid.x, c.centroid.x, 0.05f);
        EXPECT_NEAR(hit->centroid.y, c.centroid.y, 0.05f);
        EXPECT_NEAR(hit->normal.x, c.normal.x, 1e-4f);
        EXPECT_NEAR(hit->normal.y, c.normal.y, 1e-4f);
        // Distance is the travel of the centre: 485 for the first case, 0 for a circle that starts
        // in contact.
        EXPECT_NEAR(hit->distance, (hit->centroid - c.origin).Length(), 0.05f);
        // The contact point lies on the surface, one radius from the centre against the normal.
        const Vec2 expectedPoint = hit->centroid - hit->normal * kRadius;
        EXPECT_NEAR(hit->point.x, expectedPoint.x, 0.05f);
        EXPECT_NEAR(hit->point.y, expectedPoint.y, 0.05f);
    }
}

TEST_F(CircleCastTest, CornerHitsKeepTheCircleOneRadiusFromTheCorner) {
    // Towards the brick's lower-left corner (155, 255) along the diagonal.
    const auto hit = world.CircleCast({55, 155}, kRadius, {1, 1});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, ColliderOf("Brick"));
    // The centre stops 15 short of the corner on the diagonal, near (144.4, 244.4). The normal
    // runs from the corner to that centre rather than along either face.
    EXPECT_NEAR((hit->centroid - Vec2{155, 255}).Length(), kRadius, 0.1f);
    EXPECT_NEAR(hit->normal.x, -std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(hit->normal.y, -std::sqrt(0.5f), 1e-3f);
}

// The trigger's left face is at x = 255, in front of the wall, so a default cast has to pass
// through it to reach the wall. With the wall disabled, the same cast finds nothing, although the
// trigger is still in its path.
TEST_F(CircleCastTest, TriggersAndDisabledCollidersAreSeenOnlyWhenAsked) {
    Node& trigger = Wall("Brick-ray", {300.0f, 0.0f}, {90.0f, 90.0f}, 12);
    trigger.GetComponent<BoxCollider2D>()->SetTrigger(true);
    EXPECT_EQ(world.CircleCast({0, 0}, kRadius, {1, 0})->collider, ColliderOf("wall"));
    const auto seen = world.CircleCast({0, 0}, kRadius, {1, 0}, 1e9f, ~0u, TriggerQuery::Collide);
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->collider, trigger.GetComponent<BoxCollider2D>());

    ColliderOf("wall")->SetEnabled(false);
    EXPECT_FALSE(world.CircleCast({0, 0}, kRadius, {1, 0}).has_value());
    ColliderOf("wall")->SetEnabled(true);
    EXPECT_TRUE(world.CircleCast({0, 0}, kRadius, {1, 0}).has_value());
}

TEST_F(CircleCastTest, FollowsACollidersNodeWhenItMoves) {
    Node& brick = *Root().FindDirectChild("Brick");
    // Right after the move, before any step, and again after one; then the brick's parent moves it.
    brick.Transform().localPosition = {200.0f, 600.0f};
    // The brick's lower face is now at 600 - 45 = 555. The first pass proves that the cast picks
    // up the node's new position by itself, the second that a step does not undo it.
    for (const bool stepped : {false, true}) {
        if (stepped) world.Step(kStep);
        const auto hit = world.CircleCast({200, 0}, kRadius, {0, 1}, 1e9f, 1u << 12);
        ASSERT_TRUE(hit.has_value()) << stepped;
        EXPECT_NEAR(hit->centroid.y, 555 - kRadius, 0.05f) << stepped;
    }
    // The holder moves after the brick has joined it, so the brick's own local position is not
    // written again. The world position falls from 600 to 400, which puts the lower face at 355.
    Node& holder = Root().CreateChild("holder");
    brick.SetParent(holder);
    holder.Transform().localPosition = {0.0f, -200.0f};
    const auto hit = world.CircleCast({200, 0}, kRadius, {0, 1}, 1e9f, 1u << 12);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->centroid.y, 355 - kRadius, 0.05f);
}

}  // namespace
}  // namespace engine::testing
