// Colliders and bodies that are disabled, destroyed or created while contacts are pending, also from inside
// the step: nothing reaches a component that is gone, and the world stays usable.
#include <stdexcept>

#include "tests/engine/physics/physics_fixture.h"

namespace engine::testing {
namespace {

/// A ball that, on its first contact, disables the collider it hit (a brick broken by the hit).
class Breaker : public Component {
public:
    // The null test on the collider comes before the node's name is read. With a reacting ball
    // this runs inside the step, before the brick has been told of the hit.
    void OnCollisionEnter2D(const Collision2D& c) override {
        if (c.collider && c.node->Name() == "Brick") c.collider->SetEnabled(false);
    }
};

/// A ball that removes its own node outright from inside the step.
class SelfDeleter : public Component {
public:
    // DetachChild hands over ownership of the node, and reset destroys it on the spot, this
    // component included. Nothing may touch a member after that line. Destroy would instead leave
    // the removal to FlushDestroyed.
    void OnCollisionEnter2D(const Collision2D&) override {
        Node& node = GetNode();
        node.Parent()->DetachChild(node).reset();
    }
};

/// A ball that lands: on touching the floor it is put on the launch line and taken out of the simulation.
class Lander : public Component {
public:
    void OnCollisionEnter2D(const Collision2D& c) override {
        auto& body = *GetNode().GetComponent<Rigidbody2D>();
        // Contacts with other walls are ignored, and so is the floor while the ball is moving up
        // or level, so a launch from the floor does not count as a landing.
        if (c.node->Name() != "bottom" || body.Velocity().y >= 0.0f) return;
        // The floor's top is at y = 0, so 15 is the height at which a ball of radius 15 just
        // touches it.
        GetNode().Transform().localPosition = {GetNode().Transform().localPosition.x, 15.0f};
        body.SetVelocity({});
        body.SetSimulated(false);
    }
};

/// Makes a new ball from inside the step.
class Spawner : public Component {
public:
    void OnCollisionEnter2D(const Collision2D&) override {
        // Spawns once, however many contacts follow.
        if (spawned) return;
        Node& ball = GetNode().Parent()->CreateChild("Ball-spawned");
        ball.Transform().localPosition = {1000.0f, 0.0f};
        spawned = &ball.AddComponent<Rigidbody2D>();
        ball.AddComponent<CircleCollider2D>().SetRadius(15.0f);
        // Set while the body is still waiting to join the world, so the component itself has to
        // remember the velocity until then.
        spawned->SetVelocity({0.0f, 600.0f});
        attachedInStep = spawned->IsAttached();
    }
    Rigidbody2D* spawned = nullptr;
    // Starts as true so that the test's check for false can pass only if the handler really ran
    // and recorded it.
    bool attachedInStep = true;
};

// Throws a runtime_error, which the test can tell apart from the logic_error that misuse of the
// physics components raises.
class Thrower : public Component {
public:
    void OnCollisionEnter2D(const Collision2D&) override { throw std::runtime_error("handler failed"); }
};

TEST_F(PhysicsTest, ABrickDisabledByTheHitGetsNoCallbacksAndTheBallStillGetsItsExit) {
    Node& brick = Wall("Brick", {0.0f, 300.0f}, {90.0f, 90.0f}, 12);
    auto& brickLog = brick.AddComponent<ContactLog>();
    Node& ball = Ball("Ball-1", {0.0f, 0.0f});
    ball.GetComponent<Rigidbody2D>()->SetReactsInContact(true);
    // Breaker is added before the log, so the ball's own log is expected to hear the enter even
    // though the brick has just been disabled. The brick's enter would come after the step, and by
    // then its collider is off, so it must be dropped.
    ball.AddComponent<Breaker>();
    auto& ballLog = ball.AddComponent<ContactLog>();
    ball.GetComponent<Rigidbody2D>()->SetVelocity({0.0f, 3000.0f});
    Run(30);

    EXPECT_TRUE(brickLog.entries.empty());
    EXPECT_FALSE(brick.GetComponent<BoxCollider2D>()->IsAttached());
    ASSERT_EQ(ballLog.entries.size(), 2u);
    EXPECT_EQ(ballLog.entries[0].kind, 'E');
    EXPECT_EQ(ballLog.entries[1].kind, 'X');
    EXPECT_EQ(ballLog.entries[1].other, brick.GetComponent<BoxCollider2D>());
    // At 50 units a step the ball reaches the brick at y = 240 in the fifth step. Thirty steps
    // would carry it 1500 units, so a height above 1000 shows that it kept going.
    EXPECT_GT(ball.Transform().localPosition.y, 1000.0f) << "the broken brick no longer stops anything";

    brick.GetComponent<BoxCollider2D>()->SetEnabled(true);
    EXPECT_TRUE(brick.GetComponent<BoxCollider2D>()->IsAttached());
}

// Starts each test with a contact already open. The floor's top is at y = 0 and the ball's centre
// at 15, so they touch from the start, and gravity keeps them pressed together. The tests then
// take one side away and look at what the other hears.
class RestingBall : public PhysicsTest {
protected:
    RestingBall()
        : floor(Wall("bottom", {0.0f, -50.0f}, {1000.0f, 100.0f})), ball(Ball("Ball-1", {0.0f, 15.0f})) {
        world.SetGravity({0.0f, -1000.0f});
        log = &ball.AddComponent<ContactLog>();
        Run(5);
        // EXPECT is used because the fatal ASSERT macros cannot be used in a constructor.
        EXPECT_EQ(log->Count('E'), 1);
    }
    // These references dangle once a test destroys the node and flushes, so they must not be used
    // after that.
    Node& floor;
    Node& ball;
    ContactLog* log = nullptr;
};

TEST_F(RestingBall, ADestroyedColliderEndsItsContactsWithoutANameAndTheSurvivorIsTold) {
    floor.Destroy();
    // Destroy alone leaves the node in place until this flush. The exit arrives in the next step,
    // when the collider is already gone, so it has no other collider and no points to report.
    scene->FlushDestroyed();
    Run(1);
    ASSERT_EQ(log->Count('X'), 1);
    EXPECT_EQ(log->entries.back().other, nullptr);
    EXPECT_EQ(log->entries.back().pointCount, 0);
}

// The order matters: the exit has to be queued before its receiver is destroyed, or there would be
// nothing pending for the step to drop.
TEST_F(RestingBall, AReceiverDestroyedBeforeItsQueuedExitIsNeverCalled) {
    floor.GetComponent<BoxCollider2D>()->SetEnabled(false);  // queues the ball's exit for the next step
    ball.Destroy();
    scene->FlushDestroyed();
    Run(2);  // a call to the destroyed log would be a use after free
    EXPECT_EQ(Root().FindDirectChild("Ball-1"), nullptr);
}

TEST_F(RestingBall, DeactivatingTheNodeRemovesTheBodyAndReactivatingRestoresIt) {
    ball.SetActive(false);
    EXPECT_FALSE(ball.GetComponent<Rigidbody2D>()->IsAttached());
    EXPECT_FALSE(ball.GetComponent<CircleCollider2D>()->IsAttached());
    Run(1);
    EXPECT_EQ(log->Count('X'), 0) << "a disabled node hears nothing";
    ball.SetActive(true);
    EXPECT_TRUE(ball.GetComponent<CircleCollider2D>()->AttachedRigidbody() ==
                ball.GetComponent<Rigidbody2D>());
    Run(3);
    // One enter came from the fixture and one from reactivation. The contact starts afresh instead
    // of carrying on, even though the log never got an exit for the first one.
    EXPECT_EQ(log->Count('E'), 2);
}

TEST_F(PhysicsTest, ABallDeletingItselfInsideTheStepIsSafe) {
    Wall("right", {300.0f, 0.0f}, {100.0f, 400.0f});
    // The three balls share the same x and speed, so they reach the wall face at x = 250 in the
    // same step, and nodes vanish while contacts of that step are still being handled.
    for (float y : {-100.0f, 0.0f, 100.0f}) {
        Node& ball = Ball("Ball", {0.0f, y});
        ball.GetComponent<Rigidbody2D>()->SetReactsInContact(true);
        ball.AddComponent<SelfDeleter>();
        ball.GetComponent<Rigidbody2D>()->SetVelocity({3000.0f, 0.0f});
    }
    Run(10);
    // The balls share one name, so a single failed lookup proves that none is left. The extra
    // steps then show that the world holds nothing that still refers to them.
    EXPECT_EQ(Root().FindDirectChild("Ball"), nullptr);
    Run(2);
}

TEST_F(PhysicsTest, ALandingBallIsPlacedByItsHandlerAndStopsSimulating) {
    Box({1000.0f, 1000.0f});
    Node& ball = Ball("Ball-1", {300.0f, 500.0f});
    auto& body = *ball.GetComponent<Rigidbody2D>();
    body.SetReactsInContact(true);
    ball.AddComponent<Lander>();
    // The ball falls 50 units a step from y = 500 and reaches the floor in about ten steps,
    // drifting sideways on the way. The rest of the run must leave it where the handler put it.
    body.SetVelocity({300.0f, -3000.0f});
    Run(30);
    EXPECT_FALSE(body.Simulated());
    EXPECT_FLOAT_EQ(ball.Transform().localPosition.y, 15.0f) << "the node won over the body";
    EXPECT_NEAR(body.Position().y, 15.0f, 1e-3f);
    // Shows that a body out of the simulation stays put over further steps.
    const float x = ball.Transform().localPosition.x;
    Run(10);
    EXPECT_FLOAT_EQ(ball.Transform().localPosition.x, x);

    body.SetSimulated(true);
    body.SetVelocity({0.0f, 600.0f});
    Run(10);
    // Back in the simulation, the ball starts from where it was placed: 15 plus ten steps at 600,
    // which is 100, gives 115.
    EXPECT_NEAR(ball.Transform().localPosition.y, 115.0f, 0.5f);
}

TEST_F(PhysicsTest, BodiesMadeInsideTheStepJoinAtItsEnd) {
    Wall("top", {0.0f, 300.0f}, {400.0f, 100.0f});
    Node& ball = Ball("Ball-1", {0.0f, 0.0f});
    ball.GetComponent<Rigidbody2D>()->SetReactsInContact(true);
    auto& spawner = ball.AddComponent<Spawner>();
    // The ball meets the wall's lower face, at y = 250, in the fifth step. The remaining steps
    // give the new body time to join and move. It was placed at x = 1000, well clear of the wall.
    ball.GetComponent<Rigidbody2D>()->SetVelocity({0.0f, 3000.0f});
    Run(10);
    ASSERT_NE(spawner.spawned, nullptr);
    EXPECT_FALSE(spawner.attachedInStep);
    EXPECT_TRUE(spawner.spawned->IsAttached());
    EXPECT_NEAR(spawner.spawned->Velocity().y, 600.0f, 1e-3f) << "the velocity set before it existed is kept";
}

TEST_F(PhysicsTest, AThrowingHandlerFailsTheStepButNotTheWorld) {
    Wall("right", {300.0f, 0.0f}, {100.0f, 400.0f});
    Node& ball = Ball("Ball-1", {0.0f, 0.0f});
    ball.GetComponent<Rigidbody2D>()->SetReactsInContact(true);
    ball.AddComponent<Thrower>();
    ball.GetComponent<Rigidbody2D>()->SetVelocity({3000.0f, 0.0f});
    // The exception passes out through Step and Run to the caller. The stepping flag must be
    // cleared on that way out, or the world would go on treating later calls as made from inside a
    // step.
    EXPECT_THROW(Run(10), std::runtime_error);
    EXPECT_FALSE(world.IsStepping());
    // The ball may still be at the wall, so the handler is turned off to keep it from throwing
    // again.
    ball.GetComponent<Thrower>()->SetEnabled(false);
    EXPECT_NO_THROW(Run(10));
}

TEST_F(PhysicsTest, ComponentsNeedACurrentWorldAndOutliveTheirs) {
    auto other = std::make_unique<PhysicsWorld>();
    // This must come before the ball is made, because components join whichever world is current
    // at that moment, not the fixture's own.
    PhysicsWorld::SetCurrent(other.get());
    Node& ball = Ball("Ball-1", {0.0f, 0.0f});
    EXPECT_EQ(ball.GetComponent<Rigidbody2D>()->World(), other.get());
    other.reset();
    // Destroying the current world leaves none current; it does not fall back to the fixture's
    // world, which still exists.
    EXPECT_EQ(PhysicsWorld::Current(), nullptr);
    EXPECT_FALSE(ball.GetComponent<Rigidbody2D>()->IsAttached());
    // Without a world, setting a velocity and disabling a collider are still allowed. Enabling or
    // adding a collider needs a world to join and throws.
    ball.GetComponent<Rigidbody2D>()->SetVelocity({1.0f, 0.0f});
    ball.GetComponent<CircleCollider2D>()->SetEnabled(false);
    EXPECT_THROW(ball.GetComponent<CircleCollider2D>()->SetEnabled(true), std::logic_error);
    Node& loose = Root().CreateChild("loose");
    EXPECT_THROW(loose.AddComponent<BoxCollider2D>(), std::logic_error);
}

}  // namespace
}  // namespace engine::testing
