#include "board/bricks/BrickLooks.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "board/Brick.h"
#include "board/bricks/AddBallBrick.h"
#include "board/bricks/ChangeDirectionBrick.h"
#include "board/bricks/GearBrick.h"
#include "board/effects/BrickAnimator.h"
#include "board/effects/BurstEffect.h"
#include "board/effects/ShapeNodes.h"
#include "engine/core/Node.h"
#include "engine/render/Text.h"

namespace rebound {
namespace {

using engine::Color;
using engine::ImageShape;
using engine::Node;
using engine::Vec2;

constexpr float kCell = 90.0f;
constexpr float kRadius = 14.0f;
// The lowest colour of the ramp; the board recolours every brick once its numbers are known.
constexpr Color kRampLow = Color::Rgb(0xD92E11);
constexpr Color kDisc{28, 34, 58, 255};

void Body(Node& square) {
    AddShape(square,
             {std::string(Brick::COLOR2), {kCell, kCell}, {}, kRampLow, ImageShape::RoundedRect, kRadius});
    AddShape(square, {std::string(Brick::COLOR),
                      {kCell - 8.0f, kCell - 8.0f},
                      {0.0f, 3.0f},
                      kRampLow,
                      ImageShape::RoundedRect,
                      kRadius - 2.0f});
}

void Number(Node& square, Vec2 position, Vec2 size) {
    Node& node = square.CreateChild(std::string(Brick::NUMBER));
    node.Transform().sizeDelta = size;
    node.Transform().localPosition = position;
    auto& text = node.AddComponent<engine::Text>("0", Brick::NUMBER_FONT_SIZE);
    text.bold = true;
}

void TagMarker(Node& square) {
    Node& tag = AddShape(square, {std::string(Brick::TAG),
                                  {24.0f, 24.0f},
                                  {30.0f, 30.0f},
                                  Color{250, 200, 40, 255},
                                  ImageShape::Circle});
    AddShape(tag, {"ribbon", {6.0f, 24.0f}, {}, Color{220, 40, 60, 255}});
    tag.SetActive(false);
}

void Disc(Node& square, Color color = kDisc) {
    AddShape(square, {"disc", {64.0f, 64.0f}, {}, color, ImageShape::Circle});
}

void Bars(Node& square, bool horizontal, bool vertical, Color color) {
    if (horizontal) AddShape(square, {"barH", {62.0f, 14.0f}, {}, color, ImageShape::RoundedRect, 7.0f});
    if (vertical) AddShape(square, {"barV", {14.0f, 62.0f}, {}, color, ImageShape::RoundedRect, 7.0f});
}

// A six-pointed star from two opposed triangles.
void Star(Node& parent, Vec2 position, float size, Color color) {
    AddShape(
        parent,
        {"starUp", {size, size * 0.87f}, position + Vec2{0.0f, size * 0.145f}, color, ImageShape::Triangle});
    AddShape(parent, {"starDown",
                      {size, size * 0.87f},
                      position + Vec2{0.0f, -size * 0.145f},
                      color,
                      ImageShape::Triangle,
                      0.0f,
                      180.0f});
}

void Triangle(Node& square, Brick& brick, BrickType type) {
    const Vec2 corner = TriangleCorner(type);
    AddHalfCell(square, std::string(Brick::COLOR2), kCell, corner, kRampLow);
    AddHalfCell(square, std::string(Brick::COLOR), kCell, corner, kRampLow, 0.84f);
    // The label sits in the circle inscribed in the solid half.
    const float inradius = kCell * (2.0f - 1.41421356f) / 2.0f;
    brick.m_NumberFontSize = 30;
    Number(square, corner.Normalized() * inradius, {2.0f * inradius, 2.0f * inradius});
}

void Gear(Node& square) {
    Node& gear = square.CreateChild(std::string(GearBrick::SWITCH));
    gear.Transform().sizeDelta = {60.0f, 60.0f};
    auto& animator = gear.AddComponent<BrickAnimator>();
    // Two squares a quarter turn apart make the octagon of the switch's lid.
    animator.AddTintTarget(
        *AddShape(gear, {"a", {60.0f, 60.0f}, {}, Color{70, 75, 85, 230}}).GetComponent<engine::Image>());
    animator.AddTintTarget(
        *AddShape(gear, {"b", {60.0f, 60.0f}, {}, Color{70, 75, 85, 230}, ImageShape::Rect, 0.0f, 45.0f})
             .GetComponent<engine::Image>());
    animator.AddClip(BrickAnimator::Clip::Pose(BrickAnimator::OPEN, 0.25f, 45.0f, Color{255, 255, 255, 60}));
    animator.AddClip(BrickAnimator::Clip::Pose(BrickAnimator::CLOSE, 0.25f, 0.0f, Color{70, 75, 85, 230}));
}

void Bomb(Node& square) {
    AddShape(square, {"bomb", {60.0f, 60.0f}, {0.0f, -4.0f}, Color{200, 30, 30, 255}, ImageShape::Circle});
    AddShape(square,
             {"fuse", {6.0f, 16.0f}, {14.0f, 28.0f}, Color{60, 40, 30, 255}, ImageShape::Rect, 0.0f, -30.0f});
    AddShape(square, {"flame", {10.0f, 10.0f}, {19.0f, 36.0f}, Color{255, 220, 60, 255}, ImageShape::Circle});
}

void Iron(Node& square) {
    AddShape(square,
             {"plate", {kCell, kCell}, {}, Color{110, 116, 126, 255}, ImageShape::RoundedRect, kRadius});
    AddShape(square, {"face", {76.0f, 76.0f}, {}, Color{160, 166, 176, 255}, ImageShape::RoundedRect, 10.0f});
    for (float x : {-30.0f, 30.0f}) {
        for (float y : {-30.0f, 30.0f}) {
            AddShape(square, {"rivet", {10.0f, 10.0f}, {x, y}, Color{88, 92, 102, 255}, ImageShape::Circle});
        }
    }
}

void ChangeDirection(Node& square) {
    Disc(square, Color{64, 32, 96, 255});
    const Color arrow{230, 200, 255, 255};
    AddShape(square, {"arrowL", {22.0f, 18.0f}, {-11.0f, 4.0f}, arrow, ImageShape::Triangle, 0.0f, 45.0f});
    AddShape(square, {"arrowR", {22.0f, 18.0f}, {11.0f, 4.0f}, arrow, ImageShape::Triangle, 0.0f, -45.0f});
    // Shown after a pass, pointing the way the brick sent the ball.
    Node& emitter = AddShape(square, {std::string(ChangeDirectionBrick::EMITTER),
                                      {20.0f, 40.0f},
                                      {},
                                      Color{255, 230, 90, 220},
                                      ImageShape::Triangle,
                                      0.0f,
                                      0.0f,
                                      {0.5f, 0.0f}});
    emitter.SetActive(false);
}

void AddBall(Node& root) {
    Node& normal = root.CreateChild(std::string(AddBallBrick::NORMAL_EFFECT));
    normal.Transform().sizeDelta = {kCell, kCell};
    AddShape(normal, {"ring", {64.0f, 64.0f}, {}, Color{130, 225, 130, 255}, ImageShape::Circle});
    AddShape(normal, {"core", {52.0f, 52.0f}, {}, Color{40, 150, 60, 255}, ImageShape::Circle});
    Node& label = normal.CreateChild(std::string(AddBallBrick::BALL_NUM));
    label.Transform().sizeDelta = {60.0f, 40.0f};
    label.AddComponent<engine::Text>("+1", 28).bold = true;

    Node& pickup = root.CreateChild(std::string(AddBallBrick::ADD_BALL_EFFECT));
    pickup.Transform().sizeDelta = {kCell, kCell};
    auto& burst = pickup.AddComponent<BurstEffect>();
    burst.duration = 0.6f;
    burst.travel = 50.0f;
    burst.endScale = {0.4f, 0.4f};
    for (int i = 0; i < 8; ++i) {
        Node& p = AddShape(
            pickup,
            {"p" + std::to_string(i), {16.0f, 16.0f}, {}, Color{130, 240, 130, 255}, ImageShape::Circle});
        const float a = static_cast<float>(i) * 0.785398f;
        burst.AddParticle(p, {std::cos(a), std::sin(a)});
    }
    pickup.SetActive(false);
}

}  // namespace

Vec2 TriangleCorner(BrickType type) {
    switch (type) {
        case BrickType::Left:
            return {-1.0f, -1.0f};
        case BrickType::Right:
            return {1.0f, 1.0f};
        case BrickType::Up:
            return {-1.0f, 1.0f};
        case BrickType::Down:
            return {1.0f, -1.0f};
        default:
            throw std::logic_error("TriangleCorner: not a triangle type");
    }
}

void BuildLook(Node& root, Node& square, Brick& brick, BrickType type) {
    const Color ray{90, 225, 255, 255};
    const Color blast{255, 140, 40, 255};
    switch (type) {
        case BrickType::Square:
            Body(square);
            break;
        case BrickType::Left:
        case BrickType::Right:
        case BrickType::Up:
        case BrickType::Down:
            Triangle(square, brick, type);
            break;
        case BrickType::AddBall:
            AddBall(root);
            break;
        case BrickType::HorizontalRay:
            Disc(square);
            Bars(square, true, false, ray);
            break;
        case BrickType::VerticalRay:
            Disc(square);
            Bars(square, false, true, ray);
            break;
        case BrickType::CrossRay:
            Disc(square);
            Bars(square, true, true, ray);
            break;
        case BrickType::HorizontalBomb:
        case BrickType::VerticalBomb:
            Disc(square, Color{80, 20, 20, 255});
            Bars(square, type == BrickType::HorizontalBomb, type == BrickType::VerticalBomb, blast);
            AddShape(square, {"core", {20.0f, 20.0f}, {}, Color{230, 40, 30, 255}, ImageShape::Circle});
            break;
        case BrickType::ChangeDirection:
            ChangeDirection(square);
            break;
        case BrickType::Iron:
            Iron(square);
            break;
        case BrickType::ObtainItem:
            Body(square);
            Star(square, {}, 64.0f, Color{255, 215, 80, 150});
            break;
        case BrickType::Gear:
            Body(square);
            Gear(square);
            break;
        case BrickType::Bomb:
            Body(square);
            Bomb(square);
            break;
        case BrickType::BallThree:
            Body(square);
            for (float x : {-20.0f, 0.0f, 20.0f}) {
                AddShape(square,
                         {"dot", {12.0f, 12.0f}, {x, -28.0f}, Color{255, 255, 255, 255}, ImageShape::Circle});
            }
            break;
        default:
            throw std::logic_error("BuildLook: no look for brick type " +
                                   std::to_string(static_cast<int>(type)));
    }
    switch (type) {
        case BrickType::Square:
        case BrickType::ObtainItem:
        case BrickType::Gear:
        case BrickType::Bomb:
            Number(square, {}, {kCell, kCell});
            break;
        case BrickType::BallThree:
            Number(square, {0.0f, 8.0f}, {kCell, 60.0f});
            break;
        default:
            break;
    }
    TagMarker(square);
}

}  // namespace rebound
