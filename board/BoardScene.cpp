/*
 * Assembles a playable board: the constructor prepares layers and world, creates the board node
 * with its game and input, then adds walls, containers, labels and brick templates. The game
 * receives plain pointers to the nodes and to the ball template, which the scene owns. Children
 * are created in drawing order, so moving a build step changes what covers what. Afterwards the
 * scene mainly serves ToBoard, which the pointer input relies on.
 */
#include "board/BoardScene.h"

#include "board/AimingLine.h"
#include "board/Ball.h"
#include "board/BoardHud.h"
#include "board/BoardInput.h"
#include "board/BrickGame.h"
#include "board/BrickTemplates.h"
#include "board/aiming/AimMarkers.h"
#include "board/effects/CollideEffectManager.h"
#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Image.h"
#include "ui/Layout.h"

namespace rebound {
namespace {

constexpr engine::Color BOARD_COLOR{24, 26, 38, 255};
constexpr engine::Color WALL_COLOR{70, 74, 96, 255};
constexpr engine::Color BALL_COLOR{240, 240, 245, 255};

// Factory for the ball template. The body has no gravity and no rotation, so only its velocity and
// its contacts steer it; bullet mode makes the physics sweep its path, so a fast ball does not
// skip through a brick between two steps.
std::unique_ptr<engine::Node> BuildBall() {
    auto ball = std::make_unique<engine::Node>("Ball");
    engine::RectTransform& t = ball->Transform();
    t.anchorMin = t.anchorMax = {0.0f, 0.0f};
    auto& body = ball->AddComponent<engine::Rigidbody2D>(engine::BodyType::Dynamic);
    body.SetBullet(true);
    body.SetGravityScale(0.0f);
    body.SetSleepingAllowed(false);
    body.SetFreezeRotation(true);
    body.SetReactsInContact(true);
    auto& collider = ball->AddComponent<engine::CircleCollider2D>();
    collider.SetLayer(BoardScene::BALL_LAYER);
    collider.SetMaterial({0.0f, 1.0f, 1.0f});
    ball->AddComponent<Ball>();
    // The visual square is four radii wide (room for a glow); the disc itself fills the middle half.
    engine::Node& skin = ball->CreateChild("skin");
    // With a radius of 10 the square is 40 wide; anchors at a quarter and three quarters with no
    // extra size leave 20, exactly the disc's diameter.
    skin.Transform().anchorMin = {0.25f, 0.25f};
    skin.Transform().anchorMax = {0.75f, 0.75f};
    skin.Transform().sizeDelta = {};
    skin.AddComponent<engine::Image>(BALL_COLOR, engine::ImageShape::Circle);
    engine::Node& effect = ball->CreateChild("changeDirection");
    effect.Transform().anchorMin = {0.0f, 0.0f};
    effect.Transform().anchorMax = {1.0f, 1.0f};
    effect.Transform().sizeDelta = {};
    effect.AddComponent<engine::Image>(engine::Color{255, 210, 60, 120}, engine::ImageShape::Circle);
    // Hidden in the template, so a new ball starts without the change-direction look.
    effect.SetActive(false);
    return ball;
}

}  // namespace

void BoardScene::SetUpLayers() {
    engine::PhysicsLayers::SetName(WALL_LAYER, "Bounds");
    engine::PhysicsLayers::SetName(BRICK_LAYER, "Bricks");
    engine::PhysicsLayers::SetName(BALL_LAYER, "Balls");
    engine::PhysicsLayers::SetLayerCollision(BALL_LAYER, BALL_LAYER, false);
}

BoardScene::BoardScene(engine::Node& parent, engine::PhysicsWorld& world, engine::Vec2 boardOrigin) {
    SetUpLayers();
    // Bricks and balls join the world whenever the pools make new ones, so it stays current.
    engine::PhysicsWorld::SetCurrent(&world);
    // Set before the first collider is made, so that walls, bricks and balls are all built under
    // the same scale.
    world.SetScale(Ball::BOARD_UNITS_PER_PHYSICS_UNIT);

    mBoard = &parent.CreateChild("Board");
    // The game has to exist first: its m_Width and m_Height size this node, the walls and the
    // containers.
    mGame = &mBoard->AddComponent<BrickGame>();
    engine::RectTransform& t = mBoard->Transform();
    t.anchorMin = t.anchorMax = {0.0f, 0.0f};
    // Anchor and pivot at the lower-left corner put the local origin there, so WorldToLocal gives
    // board coordinates directly. On an unscaled board at (40, 100), canvas point (50, 130)
    // becomes (10, 30).
    t.pivot = {0.0f, 0.0f};
    t.sizeDelta = {static_cast<float>(mGame->m_Width), static_cast<float>(mGame->m_Height)};
    t.SetWorldPosition(boardOrigin);
    mBoard->AddComponent<engine::Image>(BOARD_COLOR);
    mBoard->AddComponent<BoardInput>().scene = this;

    mGame->m_Canvas = &parent;
    BuildWalls();
    BuildContainers();
    BuildLabels();
    BrickTemplates::Install(*mGame);
}

// Defined here because the header only forward-declares engine::Template, and destroying the
// unique_ptr needs the full type.
BoardScene::~BoardScene() = default;

engine::Vec2 BoardScene::ToBoard(engine::Vec2 canvasPosition) const {
    return mBoard->Transform().WorldToLocal(canvasPosition);
}

// The inner faces lie exactly on the edges of the play area and the thickness grows outwards. With
// 400 units, the left wall spans x from -400 to 0 and y from -400 to the height plus 400.
void BoardScene::BuildWalls() {
    const float w = static_cast<float>(mGame->m_Width);
    const float h = static_cast<float>(mGame->m_Height);
    const float k = WALL_THICKNESS;
    struct Wall {
        const char* name;
        engine::Vec2 position;
        engine::Vec2 size;
    };
    // The walls overlap at the corners so that no seam opens there.
    const Wall walls[] = {
        {"bounds_left", {-k, -k}, {k, h + 2 * k}},
        {"bounds_right", {w, -k}, {k, h + 2 * k}},
        {"bounds_top", {-k, h}, {w + 2 * k, k}},
        {BrickGameBase::BoundsBottomName, {-k, -k}, {w + 2 * k, k}},
    };
    for (const Wall& wall : walls) {
        engine::Node& node = Layout::Frame(*mBoard, wall.name, wall.size);
        node.Transform().localPosition = wall.position;
        auto& collider = node.AddComponent<engine::BoxCollider2D>();
        collider.SetLayer(WALL_LAYER);
        collider.SetMaterial({0.0f, 1.0f, 1.0f});
        node.AddComponent<engine::Image>(WALL_COLOR);
    }
}

// The order of creation is the order of drawing: bricks, effects, balls, then the two lines on
// top.
void BoardScene::BuildContainers() {
    const engine::Vec2 size{static_cast<float>(mGame->m_Width), static_cast<float>(mGame->m_Height)};
    mGame->m_BrickContainer = &Layout::Frame(*mBoard, "bricks", size);
    // Sparks and beams draw over the bricks and under the balls.
    Layout::Frame(*mBoard, CollideEffectManager::EFFECT_CONTAINER.data(), size);
    mGame->m_BallContainer = &Layout::Frame(*mBoard, "balls", size);
    mBallTemplate = std::make_unique<engine::Template>("Ball", BuildBall);
    // The game only borrows the template; mBallTemplate owns it.
    mGame->m_BallTemplate = mBallTemplate.get();
    mGame->m_GuideLine = &AimingLine::Build(*mBoard, "guideLine", size, AimLineStyle::Guide);
    mGame->m_GuideLine->brickGame = mGame;
    mGame->m_AimingLine = &AimingLine::Build(*mBoard, "aimingLine", size, AimLineStyle::Player);
    mGame->m_AimingLine->brickGame = mGame;
}

void BoardScene::BuildLabels() {
    BoardHud::Build(*mBoard, *mGame);

    // The mask covers the whole board, is fully transparent and comes after the play containers,
    // so while active it lies above them. It starts inactive and is reached through m_Mask.
    engine::Node& mask = Layout::Frame(
        *mBoard, "mask", {static_cast<float>(mGame->m_Width), static_cast<float>(mGame->m_Height)});
    mask.AddComponent<engine::Image>(engine::Color{0, 0, 0, 0});
    mask.AddComponent<BoardInputBlocker>();
    mGame->m_Mask = &mask;
    mask.SetActive(false);
}

}  // namespace rebound
