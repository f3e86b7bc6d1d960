// The world trusts the pose it took of a node until the node or one of its ancestors changes, so every way
// a node can move after that must still carry its body: its own values, an ancestor's, a new parent, a move
// made inside the step, a parent that went away and came back.
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>

#include "tests/engine/physics/physics_fixture.h"

namespace engine::testing {
namespace {

constexpr float kHalf = 20.0f;  // the bricks are 40 units square

/// A board, a brick container on it and two bricks and a kinematic paddle in the container, all placed off
/// the origin and already stepped, so that the world trusts their poses.
class MovedNodes : public PhysicsTest {
protected:
    MovedNodes() {
        board = &Root().CreateChild("board");
        board->Transform().localPosition = {50.0f, 0.0f};
        bricks = &board->CreateChild("bricks");
        bricks->Transform().localPosition = {50.0f, 0.0f};
        brick = &Brick(*bricks, "brick", {100.0f, 0.0f});
        neighbour = &Brick(*bricks, "neighbour", {300.0f, 200.0f});
        Node& paddleNode = bricks->CreateChild("paddle");
        paddleNode.Transform().localPosition = {-300.0f, -300.0f};
        paddle = &paddleNode.AddComponent<Rigidbody2D>(BodyType::Kinematic);
        Run(3);
    }

    static Node& Brick(Node& parent, const char* name, Vec2 at) {
        Node& node = parent.CreateChild(name);
        node.Transform().localPosition = at;
        node.Transform().sizeDelta = {2 * kHalf, 2 * kHalf};
        node.AddComponent<BoxCollider2D>();
        return node;
    }

    /// Where rays along the line through the node's world position, from far left and far right, meet the
    /// first collider: the centre and half the width that the world has there.
    struct Span {
        float centre;
        float half;
    };
    Span SpanAt(const Node& node) {
        const Vec2 at = node.Transform().WorldPosition();
        const auto left = world.CircleCast({-5000.0f, at.y}, 0.0f, {1.0f, 0.0f});
        const auto right = world.CircleCast({5000.0f, at.y}, 0.0f, {-1.0f, 0.0f});
        if (!left || !right) return {NAN, NAN};
        return {(left->point.x + right->point.x) / 2, (right->point.x - left->point.x) / 2};
    }

    void ExpectBodiesFollow(float brickHalf) {
        const Span b = SpanAt(*brick);
        EXPECT_NEAR(b.centre, brick->Transform().WorldPosition().x, 0.05f) << "brick";
        EXPECT_NEAR(b.half, brickHalf, 0.1f) << "brick";
        const Span n = SpanAt(*neighbour);
        EXPECT_NEAR(n.centre, neighbour->Transform().WorldPosition().x, 0.05f) << "neighbour";
        EXPECT_NEAR(n.half, kHalf, 0.1f) << "neighbour";
        const Vec2 p = paddle->GetNode().Transform().WorldPosition();
        EXPECT_NEAR(paddle->Position().x, p.x, 0.05f) << "paddle";
        EXPECT_NEAR(paddle->Position().y, p.y, 0.05f) << "paddle";
    }

    Node* board = nullptr;
    Node* bricks = nullptr;
    Node* brick = nullptr;
    Node* neighbour = nullptr;
    Rigidbody2D* paddle = nullptr;
};

struct MoveCase {
    const char* name;
    std::function<void(Node& root, Node& board, Node& bricks, Node& brick)> move;
    float brickHalf;  // half the brick's width along the ray once moved

    friend void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }
};

class NodeMoves : public MovedNodes, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(NodeMoves, CarryTheirBodiesAtTheNextStep) {
    const MoveCase& c = GetParam();
    c.move(Root(), *board, *bricks, *brick);
    Run(1);
    ExpectBodiesFollow(c.brickHalf);
    // And they stay trusted where they are now.
    Run(2);
    ExpectBodiesFollow(c.brickHalf);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, NodeMoves,
    ::testing::Values(
        MoveCase{"OwnPosition",
                 [](Node&, Node&, Node&, Node& brick) {
                     brick.Transform().localPosition = {130.0f, 0.0f};
                 },
                 kHalf},
        MoveCase{"OwnRotation",
                 [](Node&, Node&, Node&, Node& brick) { brick.Transform().localRotation = 45.0f; },
                 kHalf* std::sqrt(2.0f)},
        MoveCase{"ParentPosition",
                 [](Node&, Node&, Node& bricks, Node&) {
                     bricks.Transform().localPosition = {80.0f, -60.0f};
                 },
                 kHalf},
        // The outline keeps the size it was built with; the place follows the scale.
        MoveCase{"GrandparentScale",
                 [](Node&, Node& board, Node&, Node&) {
                     board.Transform().localScale = {2.0f, 1.5f};
                 },
                 kHalf},
        MoveCase{"GrandparentRotation",
                 [](Node&, Node& board, Node&, Node&) { board.Transform().localRotation = 90.0f; }, kHalf},
        MoveCase{"NewParent",
                 [](Node& root, Node&, Node&, Node& brick) {
                     Node& shelf = root.CreateChild("shelf");
                     shelf.Transform().localPosition = {-400.0f, 500.0f};
                     brick.SetParent(shelf);
                 },
                 kHalf},
        MoveCase{"DetachedAndAddedElsewhere",
                 [](Node& root, Node&, Node& bricks, Node& brick) {
                     Node& shelf = root.CreateChild("shelf");
                     shelf.Transform().localPosition = {-400.0f, 500.0f};
                     shelf.AddChild(bricks.DetachChild(brick));
                 },
                 kHalf}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MovedNodes, AColliderMadeWhileItsParentWasAwayIsPlacedWhereTheParentCameBackTo) {
    // The container's chain was last checked at its old place; a brick joins while it stands elsewhere and
    // the container returns before the next step: the new brick's pose, taken away from home, is stale.
    bricks->Transform().localPosition = {50.0f, 400.0f};
    Node& late = Brick(*bricks, "late", {100.0f, -200.0f});
    bricks->Transform().localPosition = {50.0f, 0.0f};
    Run(1);
    const Span span = SpanAt(late);
    EXPECT_NEAR(span.centre, 200.0f, 0.05f);
    EXPECT_NEAR(late.Transform().WorldPosition().y, -200.0f, 1e-4f);
}

TEST_F(MovedNodes, AParentThatLostItsChildrenAndGotThemBackIsCheckedAgain) {
    // With no child in the world for a step, the container's chain is given up, and another parent takes
    // its place among the chains; the brick coming home must not trust what it remembers of it.
    brick->SetParent(Root());
    neighbour->SetParent(Root());
    paddle->GetNode().SetParent(Root());
    Run(1);
    Node& shelf = Root().CreateChild("shelf");
    shelf.Transform().localPosition = {0.0f, -600.0f};
    Brick(shelf, "stranger", {0.0f, 0.0f});
    Run(1);
    bricks->Transform().localPosition = {-150.0f, 30.0f};
    brick->SetParent(*bricks);
    neighbour->SetParent(*bricks);
    paddle->GetNode().SetParent(*bricks);
    Run(1);
    ExpectBodiesFollow(kHalf);
}

/// Moves the brick container when its ball first touches something, as a board handler might.
class ContainerMover : public Component {
public:
    void OnCollisionEnter2D(const Collision2D&) override {
        if (moved) return;
        container->Transform().localPosition += Vec2{0.0f, -100.0f};
        moved = true;
    }
    Node* container = nullptr;
    bool moved = false;
};

TEST_F(MovedNodes, AContainerMovedByAHandlerInsideTheStepCarriesItsBricksAtTheNextOne) {
    Wall("floor", {0.0f, -700.0f}, {4000.0f, 100.0f});
    Node& ball = Ball("Ball-1", {0.0f, -600.0f});
    auto& body = *ball.GetComponent<Rigidbody2D>();
    body.SetReactsInContact(true);
    auto& mover = ball.AddComponent<ContainerMover>();
    mover.container = bricks;
    body.SetVelocity({0.0f, -600.0f});
    for (int i = 0; i < 30 && !mover.moved; ++i) Run(1);
    ASSERT_TRUE(mover.moved);
    Run(1);
    ExpectBodiesFollow(kHalf);
}

TEST_F(PhysicsTest, BodiesUnderAMovingBodyAreCarriedAlongWhicheverJoinedFirst) {
    // One rider joins before the cart and one after it, so the cart's node moves between the two riders'
    // turns when the bodies carry their nodes.
    Node& cart = Root().CreateChild("cart");
    Node& early = cart.CreateChild("early");
    Node& late = cart.CreateChild("late");
    early.Transform().localPosition = {0.0f, 100.0f};
    late.Transform().localPosition = {0.0f, -100.0f};
    early.AddComponent<Rigidbody2D>();
    auto& cartBody = cart.AddComponent<Rigidbody2D>();
    late.AddComponent<Rigidbody2D>();
    for (Node* node : {&cart, &early, &late}) node->AddComponent<CircleCollider2D>().SetRadius(10.0f);
    cartBody.SetVelocity({600.0f, 0.0f});
    Run(30);
    // The riders have no speed of their own: their nodes move with the cart's, and their bodies go where
    // their nodes are, at most one step behind.
    const float cartX = cart.Transform().WorldPosition().x;
    EXPECT_NEAR(cartX, 300.0f, 0.1f);
    for (Node* rider : {&early, &late}) {
        SCOPED_TRACE(rider->Name());
        EXPECT_NEAR(rider->Transform().WorldPosition().x, cartX, 10.1f);
        EXPECT_NEAR(rider->GetComponent<Rigidbody2D>()->Position().x, cartX, 10.1f);
    }
}

TEST_F(PhysicsTest, RidersThatJoinAMovingBodyAreCarriedInTheSameStep) {
    // The cart moves for a while as the parent of nothing in the world. Then two riders join it: one listed
    // before the cart, whose turn confirms the cart's place before the cart moves (it is carried at the
    // next step), and one listed after it, which must see that move within the same step.
    Node& early = Root().CreateChild("early");
    early.AddComponent<Rigidbody2D>();
    early.AddComponent<CircleCollider2D>().SetRadius(10.0f);
    Node& cart = Root().CreateChild("cart");
    auto& cartBody = cart.AddComponent<Rigidbody2D>();
    cart.AddComponent<CircleCollider2D>().SetRadius(10.0f);
    cartBody.SetVelocity({600.0f, 0.0f});
    Run(10);
    early.SetParent(cart);
    early.Transform().localPosition = {0.0f, 100.0f};
    Node& late = cart.CreateChild("late");
    late.Transform().localPosition = {0.0f, -100.0f};
    auto& lateBody = late.AddComponent<Rigidbody2D>();
    late.AddComponent<CircleCollider2D>().SetRadius(10.0f);
    for (int step = 0; step < 10; ++step) {
        Run(1);
        const Vec2 at = late.Transform().WorldPosition();
        EXPECT_NEAR(lateBody.Position().x, at.x, 0.01f) << "step " << step;
        EXPECT_NEAR(lateBody.Position().y, at.y, 0.01f) << "step " << step;
    }
}

}  // namespace
}  // namespace engine::testing
