/*
 * Assembles brick objects in code and offers them as templates, one per type number from 1 to 17.
 * Install is the board's way in: it fills the resource store through Register if needed, then
 * fetches each template through the caching loader into the board's array. A registered template
 * holds a factory that runs BuildBrick, and Build reaches the same function directly after a range
 * check. BuildBrick puts the parts together on a sleeping node and wakes it as its last step.
 */
#include "board/BrickTemplates.h"

#include <array>
#include <stdexcept>

#include "board/Brick.h"
#include "board/BrickGameBase.h"
#include "board/bricks/AddBallBrick.h"
#include "board/bricks/BallThreeBrick.h"
#include "board/bricks/BombBrick.h"
#include "board/bricks/BrickLooks.h"
#include "board/bricks/ChangeDirectionBrick.h"
#include "board/bricks/GearBrick.h"
#include "board/bricks/IronBrick.h"
#include "board/effects/BrickAnimator.h"
#include "board/effects/EffectTemplates.h"
#include "board/effects/MaterialResorter.h"
#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/resources/ResourceStore.h"

namespace rebound {
namespace {

// Collider points are measured from the brick's centre, so its sides lie at -45 and 45.
constexpr float kHalf = BrickTemplates::CELL / 2.0f;

// Returns the base class, so BuildBrick can treat all kinds alike. The rays and bomb rows share
// one class; the square, the triangles and ObtainItem end in the default as a plain Brick.
Brick& AddBrickComponent(engine::Node& root, BrickType type) {
    switch (type) {
        case BrickType::AddBall:
            return root.AddComponent<AddBallBrick>();
        case BrickType::ChangeDirection:
            return root.AddComponent<ChangeDirectionBrick>();
        case BrickType::Iron:
            return root.AddComponent<IronBrick>();
        case BrickType::Gear:
            return root.AddComponent<GearBrick>();
        case BrickType::Bomb:
            return root.AddComponent<BombBrick>();
        case BrickType::BallThree:
            return root.AddComponent<BallThreeBrick>();
        case BrickType::HorizontalRay:
        case BrickType::VerticalRay:
        case BrickType::CrossRay:
        case BrickType::HorizontalBomb:
        case BrickType::VerticalBomb:
            return root.AddComponent<SpecialBrick>();
        default:
            return root.AddComponent<Brick>();
    }
}

// The kinds that act only when a ball passes: a solid hit on them could never count.
bool IsTriggerType(BrickType type) {
    // Wider than IsPassOverType by the two bomb rows. A type not listed here gets a solid collider
    // in AddCollider.
    switch (type) {
        case BrickType::AddBall:
        case BrickType::HorizontalRay:
        case BrickType::VerticalRay:
        case BrickType::ChangeDirection:
        case BrickType::CrossRay:
        case BrickType::HorizontalBomb:
        case BrickType::VerticalBomb:
            return true;
        default:
            return false;
    }
}

bool IsTriangle(BrickType type) {
    return type == BrickType::Left || type == BrickType::Right || type == BrickType::Up ||
           type == BrickType::Down;
}

// Flags the two straight sides of the half square; the slope has no flag. Whatever is not Left,
// Right or Up is answered as Down, so the caller checks IsTriangle first.
int TriangleEdges(BrickType type) {
    switch (type) {
        case BrickType::Left:
            return Brick::EDGE_LEFT | Brick::EDGE_DOWN;
        case BrickType::Right:
            return Brick::EDGE_RIGHT | Brick::EDGE_UP;
        case BrickType::Up:
            return Brick::EDGE_LEFT | Brick::EDGE_UP;
        default:
            return Brick::EDGE_RIGHT | Brick::EDGE_DOWN;
    }
}

// Picks the shape and m_EdgeFlag in the same branch so that they agree: no edges for a disc, two
// for a triangle, all for a box. A new shape must set both, and must set collider before the layer
// is assigned at the end.
void AddCollider(engine::Node& root, Brick& brick, BrickType type) {
    engine::Collider2D* collider = nullptr;
    if (IsTriggerType(type)) {
        auto& disc = root.AddComponent<engine::CircleCollider2D>();
        disc.SetRadius(BrickTemplates::TRIGGER_RADIUS);
        disc.SetTrigger(true);
        collider = &disc;
        // A ball passes through, so no face of it continues a neighbour's face.
        brick.m_EdgeFlag = 0;
    } else if (IsTriangle(type)) {
        // For a corner of (-1, -1) the points are (-45, -45), (45, -45) and (-45, 45), so the
        // slope runs through the brick's centre.
        const engine::Vec2 corner = TriangleCorner(type);
        // The right-angle corner and the two corners beside it.
        const std::array<engine::Vec2, 3> points = {engine::Vec2{corner.x * kHalf, corner.y * kHalf},
                                                    engine::Vec2{-corner.x * kHalf, corner.y * kHalf},
                                                    engine::Vec2{corner.x * kHalf, -corner.y * kHalf}};
        auto& polygon = root.AddComponent<engine::PolygonCollider2D>();
        polygon.SetPoints(points);
        collider = &polygon;
        brick.m_EdgeFlag = TriangleEdges(type);
    } else {
        collider = &root.AddComponent<engine::BoxCollider2D>();
        brick.m_EdgeFlag = Brick::EDGE_ALL;
    }
    collider->SetLayer(BrickTemplates::BRICKS_LAYER);
}

std::unique_ptr<engine::Node> BuildBrick(BrickType type) {
    auto root = std::make_unique<engine::Node>("Brick" + std::string(BrickTypeName(type)));
    // Built asleep, so that the components wake once, on the finished object.
    root->SetActive(false);
    auto& t = root->Transform();
    t.sizeDelta = {BrickTemplates::CELL, BrickTemplates::CELL};
    t.anchorMin = {0.0f, 0.0f};
    t.anchorMax = {0.0f, 0.0f};
    Brick& brick = AddBrickComponent(*root, type);
    // Stored before BuildLook and ResetData run, so that both find the type already set.
    brick.m_Type = type;
    AddCollider(*root, brick, type);

    // The square is a child of its own: the animator plays here, while the collider stays on the
    // root.
    engine::Node& square = root->CreateChild(std::string(Brick::SQUARE));
    square.Transform().sizeDelta = {BrickTemplates::CELL, BrickTemplates::CELL};
    auto& animator = square.AddComponent<BrickAnimator>();
    animator.AddClip(
        BrickAnimator::Clip::Pulse(BrickAnimator::TRIGGER_COLLIDER, Brick::COLLIDER_ANIM_SECONDS, 0.88f));
    BuildLook(*root, square, brick, type);
    // Comes after all the parts are added, so no build step overwrites the starting values, and
    // before the node wakes with them.
    brick.ResetData();
    root->SetActive(true);
    return root;
}

}  // namespace

// The names must differ, as they are the store's keys: Gear gives "BrickGame/Brick/Gear". All
// numbers out of range share the path ending in "Last".
std::string BrickTemplates::PathOf(BrickType type) {
    return std::string(FOLDER) + std::string(BrickTypeName(type));
}

// Accepts 1 to 17; Empty (0) and Last (18) are markers without a template and throw.
std::unique_ptr<engine::Node> BrickTemplates::Build(BrickType type) {
    const int number = static_cast<int>(type);
    if (number < 1 || number >= MAX_BRICK_TYPE) {
        throw std::logic_error("BrickTemplates: no template for brick type " + std::to_string(number));
    }
    return BuildBrick(type);
}

void BrickTemplates::Register() {
    for (int number = 1; number < MAX_BRICK_TYPE; ++number) {
        const auto type = static_cast<BrickType>(number);
        const std::string name = "Brick" + std::string(BrickTypeName(type));
        // The factory captures type by value, because it can run long after this loop variable is
        // gone.
        engine::ResourceStore::RegisterTemplate(PathOf(type),
                                                engine::Template(name, [type] { return BuildBrick(type); }));
    }
    RegisterEffectTemplates();
}

void BrickTemplates::Install(BrickGameBase& board) {
    MaterialResorter& loader = MaterialResorter::Instance();
    // Square stands for the whole set, since Register adds all brick types and the effect
    // templates in one go.
    if (!engine::ResourceStore::Load(PathOf(BrickType::Square), engine::ResourceKind::Template)) Register();
    // Clears entries of an earlier install; index 0 then stays null, as the loop starts at 1.
    board.m_BrickTemplates.fill(nullptr);
    for (int number = 1; number < MAX_BRICK_TYPE; ++number) {
        // The loader's cache keeps the template alive for as long as the board holds it.
        board.m_BrickTemplates[static_cast<std::size_t>(number)] =
            loader.LoadTemplateAndResort(PathOf(static_cast<BrickType>(number))).get();
    }
}

}  // namespace rebound
