/*
 * Checks what the brick templates build: the starting values of each kind, its class, and the
 * shape of the triangles. One table of expected values serves both a fresh instance and a brick
 * that was used, broken and reset, so the two cannot drift apart unnoticed. The triangle test
 * compares collider and image against the same corner of the cell, which ties what the ball hits
 * to what the player sees.
 */
#include <gtest/gtest.h>

#include "board/Brick.h"
#include "board/BrickTemplates.h"
#include "board/bricks/AddBallBrick.h"
#include "board/bricks/BallThreeBrick.h"
#include "board/bricks/BombBrick.h"
#include "board/bricks/ChangeDirectionBrick.h"
#include "board/bricks/GearBrick.h"
#include "board/bricks/IronBrick.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Affine2.h"
#include "engine/render/ImageLayers.h"
#include "tests/board/bricks/brick_board.h"

namespace rebound::testing {
namespace {

// One row of expected values. The number is what the brick holds before any count is given to it,
// the trigger flag belongs to the collider, and edges is a mask of the Brick edge bits.
struct TemplateCase {
    BrickType type;
    int number;
    bool canMove;
    bool breakEffect;
    bool trigger;
    bool label;
    int edges;
};

constexpr int ALL = Brick::EDGE_ALL;
constexpr int U = Brick::EDGE_UP, D = Brick::EDGE_DOWN, L = Brick::EDGE_LEFT, R = Brick::EDGE_RIGHT;

// What a fresh instance of every template holds, which must equal what ResetData leaves.
constexpr TemplateCase kTemplates[] = {
    {BrickType::Square, 0, true, true, false, true, ALL},
    {BrickType::Left, 0, true, true, false, true, L | D},
    {BrickType::Right, 0, true, true, false, true, R | U},
    {BrickType::Up, 0, true, true, false, true, L | U},
    {BrickType::Down, 0, true, true, false, true, R | D},
    {BrickType::AddBall, 1, true, false, true, false, 0},
    {BrickType::HorizontalRay, -1, true, false, true, false, 0},
    {BrickType::VerticalRay, -1, true, false, true, false, 0},
    {BrickType::ChangeDirection, -1, true, false, true, false, 0},
    {BrickType::Iron, 0, false, false, false, false, ALL},
    {BrickType::ObtainItem, 99, true, false, false, true, ALL},
    {BrickType::Gear, 0, true, true, false, true, ALL},
    {BrickType::Bomb, 99, true, true, false, true, ALL},
    {BrickType::CrossRay, -1, true, false, true, false, 0},
    {BrickType::HorizontalBomb, 0, true, true, true, false, 0},
    {BrickType::VerticalBomb, 0, true, true, true, false, 0},
    {BrickType::BallThree, 0, true, true, false, true, ALL},
};

// The ASSERT on the collider leaves only this helper when it fails, which is enough to keep the
// lines below it from using a null pointer; the calling test goes on.
void ExpectFresh(Brick& brick, const TemplateCase& c) {
    EXPECT_EQ(brick.m_Type, c.type);
    EXPECT_EQ(brick.m_Number, c.number);
    EXPECT_EQ(brick.m_CanMove, c.canMove);
    EXPECT_EQ(brick.m_NeedPlayBrokenEffect, c.breakEffect);
    EXPECT_EQ(brick.HasNumberLabel(), c.label);
    EXPECT_EQ(brick.m_EdgeFlag, c.edges);
    EXPECT_FALSE(brick.erased);
    EXPECT_FALSE(brick.isClearTarget);
    EXPECT_FALSE(brick.isTag);
    ASSERT_NE(brick.GetCollider(), nullptr);
    EXPECT_TRUE(brick.GetCollider()->Enabled());
    EXPECT_EQ(brick.GetCollider()->IsTrigger(), c.trigger);
    EXPECT_EQ(brick.GetCollider()->Layer(), BrickTemplates::BRICKS_LAYER);
}

using BrickTemplatesTest = BrickBoard;

TEST_F(BrickTemplatesTest, FreshAndRecycledBricksHoldTheResetValues) {
    int index = 0;
    for (const TemplateCase& c : kTemplates) {
        SCOPED_TRACE(std::string(BrickTypeName(c.type)));
        // The template list is indexed by the numeric value of the brick type, so a template
        // stored in another slot shows up here as a wrong type.
        const engine::Template* templ = game->m_BrickTemplates[static_cast<std::size_t>(c.type)];
        ASSERT_NE(templ, nullptr);
        engine::Node& fresh = templ->Instantiate(*game->m_BrickContainer);
        ExpectFresh(*fresh.GetComponent<Brick>(), c);
        EXPECT_NE(fresh.Name().find("Brick"), std::string::npos);

        // Used, broken and handed back.
        Brick& used = Make(c.type, 2 + index / 11, index % 11, 7);
        ++index;
        // Gears and irons carry state of their own, so it is moved away from the default first;
        // otherwise a reset that forgot it would have less to undo.
        if (auto* gear = dynamic_cast<GearBrick*>(&used)) gear->ChangeState(true);
        if (auto* iron = dynamic_cast<IronBrick*>(&used)) iron->SetItemMade(true);
        used.MakeTag();
        used.ClearBrick(HitType::Normal);
        // The reset comes after the break, so it has to undo the tag, the erased flag and the
        // disabled collider as well as the count of 7.
        used.RecycleReset();
        ExpectFresh(used, c);
        EXPECT_TRUE(used.GetNode().FindDirectChild("square")->ActiveSelf());
    }
}

TEST_F(BrickTemplatesTest, EachKindHasItsClass) {
    // The probe is a null pointer that carries nothing but its type. The lambda casts the built
    // brick to that type and reports whether the cast succeeded.
    auto is = [](BrickType type, auto* probe) {
        auto node = BrickTemplates::Build(type);
        return dynamic_cast<decltype(probe)>(node->GetComponent<Brick>()) != nullptr;
    };
    EXPECT_TRUE(is(BrickType::AddBall, static_cast<AddBallBrick*>(nullptr)));
    EXPECT_TRUE(is(BrickType::ChangeDirection, static_cast<ChangeDirectionBrick*>(nullptr)));
    EXPECT_TRUE(is(BrickType::Iron, static_cast<IronBrick*>(nullptr)));
    EXPECT_TRUE(is(BrickType::Gear, static_cast<GearBrick*>(nullptr)));
    EXPECT_TRUE(is(BrickType::Bomb, static_cast<BombBrick*>(nullptr)));
    EXPECT_TRUE(is(BrickType::BallThree, static_cast<BallThreeBrick*>(nullptr)));
    for (BrickType ray : {BrickType::HorizontalRay, BrickType::VerticalRay, BrickType::CrossRay,
                          BrickType::HorizontalBomb, BrickType::VerticalBomb}) {
        EXPECT_TRUE(is(ray, static_cast<SpecialBrick*>(nullptr))) << BrickTypeName(ray);
    }
    // The item brick has a number label and a solid collider, and must not be a SpecialBrick like
    // the ray kinds above.
    EXPECT_FALSE(is(BrickType::ObtainItem, static_cast<SpecialBrick*>(nullptr)));
    // Last is no buildable kind, so asking for it must throw rather than return a node.
    EXPECT_THROW(BrickTemplates::Build(BrickType::Last), std::logic_error);
}

bool Inside(const engine::ColliderShape& shape, engine::Vec2 p) {
    // Convex: inside when on the same side of every edge.
    int sign = 0;
    for (int i = 0; i < shape.pointCount; ++i) {
        const engine::Vec2 a = shape.points[static_cast<std::size_t>(i)];
        const engine::Vec2 b = shape.points[static_cast<std::size_t>((i + 1) % shape.pointCount)];
        const float cross = engine::Vec2::Cross(b - a, p - a);
        // A cross product of zero counts as negative, so a point exactly on an edge gets an answer
        // that depends on the winding. The points tested below lie clear of the edges. A shape
        // without points would count as containing everything, which is why the caller checks for
        // three points first.
        const int s = cross > 0.0f ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return true;
}

TEST_F(BrickTemplatesTest, TrianglesKeepTheirHalfInColliderAndLook) {
    struct Case {
        BrickType type;
        engine::Vec2 corner;
    };
    // Each corner gives the signs of the cell corner that the solid half fills, matching the edge
    // table: Left has its left and down edges and so the corner (-1, -1).
    for (const Case c : {Case{BrickType::Left, {-1, -1}}, Case{BrickType::Right, {1, 1}},
                         Case{BrickType::Up, {-1, 1}}, Case{BrickType::Down, {1, -1}}}) {
        SCOPED_TRACE(std::string(BrickTypeName(c.type)));
        Brick& brick = Make(c.type, 0, 0, 3);
        const engine::ColliderShape shape = brick.GetCollider()->LocalShape();
        ASSERT_EQ(shape.pointCount, 3);
        // For Left this tests (-30, -30), which must be inside, and (10, 10) just across the
        // diagonal, which must be outside.
        EXPECT_TRUE(Inside(shape, c.corner * 30.0f));
        EXPECT_FALSE(Inside(shape, c.corner * -10.0f));

        // The drawn half's apex (the top centre of its image) sits in the same corner of the cell.
        auto& look = *brick.GetNode().FindDirectChild("square")->GetComponent<engine::ImageLayers>();
        const engine::ImageLayer& lip = *look.Find("color2");
        // The apex goes from image space to the world and back into the brick's local space, so it
        // can be compared with the cell corner 45 units from the centre on both axes.
        const engine::Vec2 apex = look.Placement(lip).Apply({lip.size.x / 2, lip.size.y});
        const engine::Vec2 local = brick.Transform().WorldToLocal(apex);
        EXPECT_NEAR(local.x, c.corner.x * 45.0f, 0.01f);
        EXPECT_NEAR(local.y, c.corner.y * 45.0f, 0.01f);
        // Empties the cell for the next triangle, which is made at the same row and column. This
        // drops the grid's pointer and leaves the node in the scene.
        game->mBricks[0][0] = nullptr;
    }
}

}  // namespace
}  // namespace rebound::testing
