#include "board/bricks/BrickLooks.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "board/Brick.h"
#include "board/bricks/AddBallBrick.h"
#include "board/bricks/ChangeDirectionBrick.h"
#include "board/bricks/GearBrick.h"
#include "board/effects/BrickAnimator.h"
#include "board/effects/ShapeNodes.h"
#include "engine/core/Node.h"
#include "engine/render/ImageLayers.h"
#include "engine/render/Text.h"
#include "engine/render/particles/ParticleSystem.h"

namespace rebound {
namespace {

using engine::Color;
using engine::ImageLayer;
using engine::ImageLayers;
using engine::ImageShape;
using engine::Node;
using engine::Vec2;

constexpr float kCell = 90.0f;
constexpr float kRadius = 16.0f;
// The lowest colour of the ramp; the board recolours every brick once its numbers are known.
constexpr Color kRampLow = Color::Rgb(0xD92E11);
constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kTokenDisc = Color::Rgb(0x141A2E);
constexpr Color kSteel = Color::Rgb(0x9AA3B3);
constexpr Color kSteelDark = Color::Rgb(0x596172);
constexpr Color kCharcoal = Color::Rgb(0x2A2E3B);
constexpr Color kGold = Color::Rgb(0xFFCC3A);
// One hue per kind of token, so a glance tells the specials apart.
constexpr Color kAddBall = Color::Rgb(0x4FE06A);
constexpr Color kRowRay = Color::Rgb(0x2FE0FF);
constexpr Color kColumnRay = Color::Rgb(0x6C8CFF);
constexpr Color kCrossRay = Color::Rgb(0xFF5FD0);
constexpr Color kSwirl = Color::Rgb(0xB77CFF);
constexpr Color kRowBlast = Color::Rgb(0xFF5A36);
constexpr Color kColumnBlast = Color::Rgb(0xFFB42E);

// A node's stack of shapes: every flat part of a brick's look is a layer of its node, not a node of its own,
// so a board of bricks costs the scene a few nodes a brick.
ImageLayers& LayersOf(Node& node) {
    if (auto* layers = node.GetComponent<ImageLayers>()) return *layers;
    return node.AddComponent<ImageLayers>();
}

BrickAnimator& AnimatorOf(Node& square) {
    return *square.GetComponent<BrickAnimator>();
}

// The tile: a darker full cell shows as a lip under the face, and a faint sheen lights the face's top.
void Body(Node& square) {
    ImageLayers& look = LayersOf(square);
    AddShape(look,
             {std::string(Brick::COLOR2), {kCell, kCell}, {}, kRampLow, ImageShape::RoundedRect, kRadius});
    AddShape(look, {std::string(Brick::COLOR),
                    {kCell, kCell - 7.0f},
                    {0.0f, 3.5f},
                    kRampLow,
                    ImageShape::RoundedRect,
                    kRadius});
    AddShape(look, {"sheen",
                    {kCell - 12.0f, 22.0f},
                    {0.0f, 27.0f},
                    kWhite.WithAlpha(34),
                    ImageShape::RoundedRect,
                    11.0f});
    ImageLayer& flash =
        AddShape(look, {"flash", {kCell, kCell}, {}, kWhite, ImageShape::RoundedRect, kRadius});
    AnimatorOf(square).AddFlashTarget(flash.color, 120);
}

void Number(Node& square, Vec2 position, Vec2 size) {
    Node& node = square.CreateChild(std::string(Brick::NUMBER));
    node.Transform().sizeDelta = size;
    node.Transform().localPosition = position;
    auto& text = node.AddComponent<engine::Text>("0", Brick::NUMBER_FONT_SIZE);
    text.bold = true;
}

enum class TagFace { Tile, Half, None };

// The tag brick turns gold with a red sash across its corner; the board shows the marker on MakeTag and
// the number turns dark to read on the gold. Its shapes are hidden layers named "Tag" on top of the body's;
// where parts of the look are nodes of their own (the gear's switch, the fuse's sparks, the jet), the
// marker must cover them too and is a hidden node "Tag" after them instead.
void TagMarker(Node& square, TagFace face, Vec2 corner = {}) {
    const std::string name(Brick::TAG);
    const bool overChildren = square.ChildCount() > 0;
    Node* tag = nullptr;
    if (overChildren) {
        tag = &square.CreateChild(name);
        tag->Transform().sizeDelta = {kCell, kCell};
    }
    ImageLayers& marker = LayersOf(tag ? *tag : square);
    if (face == TagFace::Tile) {
        AddShape(marker,
                 {name, {kCell, kCell - 7.0f}, {0.0f, 3.5f}, kGold, ImageShape::RoundedRect, kRadius});
        AddShape(marker, {name,
                          {kCell - 14.0f, 26.0f},
                          {0.0f, 24.0f},
                          kWhite.WithAlpha(90),
                          ImageShape::RoundedRect,
                          12.0f});
    } else if (face == TagFace::Half) {
        AddHalfCell(marker, name, kCell, corner, kGold, 0.86f);
    }
    const Vec2 at = face == TagFace::Half ? corner * 22.0f : Vec2{27.0f, 27.0f};
    AddShape(marker, {name, {44.0f, 12.0f}, at, Color::Rgb(0xE8304E), ImageShape::RoundedRect, 3.0f, -45.0f});
    AddShape(marker, {name, {40.0f, 3.0f}, at, Color::Rgb(0xFF8A9A), ImageShape::Rect, 0.0f, -45.0f});
    if (tag) {
        tag->SetActive(false);
    } else {
        marker.Show(name, false);
    }
}

// A round token on the dark board: a halo, a dark disc with a coloured rim, and a faint inner light.
void Token(ImageLayers& parent, Color color) {
    AddLight(parent, "halo", {108.0f, 108.0f}, {}, color.WithAlpha(80));
    AddShape(parent, {"disc", {66.0f, 66.0f}, {}, kTokenDisc, ImageShape::Circle});
    AddShape(parent, {"rim", {66.0f, 66.0f}, {}, color, ImageShape::Ring, 5.0f});
    AddLight(parent, "inner", {58.0f, 58.0f}, {}, color.WithAlpha(70));
}

// A glowing bar: a soft light, a coloured bar and a white-hot core.
void Bar(ImageLayers& parent, bool horizontal, Color color, float length = 50.0f) {
    auto along = [horizontal](float l, float w) { return horizontal ? Vec2{l, w} : Vec2{w, l}; };
    AddLight(parent, "barGlow", along(length + 30.0f, 34.0f), {}, color.WithAlpha(230));
    AddShape(parent, {"bar", along(length, 11.0f), {}, color, ImageShape::RoundedRect, 5.5f});
    AddShape(parent, {"barCore", along(length - 8.0f, 4.0f), {}, kWhite, ImageShape::RoundedRect, 2.0f});
}

// An arrowhead whose tip points along direction (a unit axis), centred at position.
void Arrow(ImageLayers& parent, Vec2 position, Vec2 direction, Color color, Vec2 size = {16.0f, 12.0f}) {
    const float rotation = std::atan2(-direction.x, direction.y) * 180.0f / std::numbers::pi_v<float>;
    AddShape(parent, {"arrow", size, position, color, ImageShape::Triangle, 0.0f, rotation});
}

void Triangle(Node& square, Brick& brick, BrickType type) {
    const Vec2 corner = TriangleCorner(type);
    ImageLayers& look = LayersOf(square);
    AddHalfCell(look, std::string(Brick::COLOR2), kCell, corner, kRampLow);
    AddHalfCell(look, std::string(Brick::COLOR), kCell, corner, kRampLow, 0.86f);
    AddHalfCell(look, "sheen", kCell, corner, kWhite.WithAlpha(34), 0.6f);
    ImageLayer& flash = AddHalfCell(look, "flash", kCell, corner, kWhite);
    AnimatorOf(square).AddFlashTarget(flash.color, 120);
    TagMarker(square, TagFace::Half, corner);
    // The label sits in the circle inscribed in the solid half.
    const float inradius = kCell * (2.0f - 1.41421356f) / 2.0f;
    brick.m_NumberFontSize = 30;
    Number(square, corner.Normalized() * inradius, {2.0f * inradius, 2.0f * inradius});
}

// The switch: a steel gear over the tile while closed; opening turns it and fades it to a ghost.
void Gear(Node& square) {
    Node& gear = square.CreateChild(std::string(GearBrick::SWITCH));
    gear.Transform().sizeDelta = {80.0f, 80.0f};
    auto& animator = gear.AddComponent<BrickAnimator>();
    ImageLayers& look = LayersOf(gear);
    for (int i = 0; i < 4; ++i) {
        ImageLayer& tooth = AddShape(look, {"tooth",
                                            {78.0f, 17.0f},
                                            {},
                                            kSteel,
                                            ImageShape::RoundedRect,
                                            4.0f,
                                            45.0f * static_cast<float>(i)});
        animator.AddFadeTarget(tooth.color);
    }
    animator.AddFadeTarget(AddShape(look, {"wheel", {62.0f, 62.0f}, {}, kSteel, ImageShape::Circle}).color);
    animator.AddFadeTarget(
        AddShape(look, {"groove", {50.0f, 50.0f}, {}, kSteelDark, ImageShape::Ring, 4.0f}).color);
    animator.AddFadeTarget(
        AddShape(
            look,
            {"sheen", {40.0f, 14.0f}, {-4.0f, 16.0f}, kWhite.WithAlpha(70), ImageShape::RoundedRect, 7.0f})
            .color);
    animator.AddFadeTarget(AddShape(look, {"hub", {20.0f, 20.0f}, {}, kCharcoal, ImageShape::Circle}).color);
    animator.AddClip(BrickAnimator::Clip::Pose(BrickAnimator::OPEN, 0.25f, 45.0f, 0.16f, 1.12f));
    animator.AddClip(BrickAnimator::Clip::Pose(BrickAnimator::CLOSE, 0.25f, 0.0f, 1.0f, 1.0f));
}

// A dark sphere with a burning fuse; the number sits on the sphere.
void Bomb(Node& square) {
    ImageLayers& look = LayersOf(square);
    AddShape(look, {"shadow", {60.0f, 60.0f}, {0.0f, -6.0f}, Color{0, 0, 0, 70}, ImageShape::Circle});
    AddShape(look,
             {"fuse", {6.0f, 16.0f}, {18.0f, 27.0f}, Color::Rgb(0x9A7A50), ImageShape::Rect, 0.0f, -35.0f});
    AddShape(look, {"sphere", {58.0f, 58.0f}, {0.0f, -3.0f}, kCharcoal, ImageShape::Circle});
    AddShape(look,
             {"sphereRim", {58.0f, 58.0f}, {0.0f, -3.0f}, Color::Rgb(0x474D62), ImageShape::Ring, 3.0f});
    AddShape(
        look,
        {"gleam", {14.0f, 10.0f}, {-13.0f, 11.0f}, kWhite.WithAlpha(120), ImageShape::Circle, 0.0f, 35.0f});
    AddShape(
        look,
        {"cap", {14.0f, 9.0f}, {13.0f, 22.0f}, Color::Rgb(0x5B6178), ImageShape::RoundedRect, 2.0f, -35.0f});
    AddLight(look, "fuseGlow", {30.0f, 30.0f}, {23.0f, 35.0f}, Color{255, 170, 60, 220});
    Node& spark = square.CreateChild("fuseSpark");
    spark.Transform().localPosition = {23.0f, 35.0f};
    spark.Transform().sizeDelta = {10.0f, 10.0f};
    auto& sparks = spark.AddComponent<engine::ParticleSystem>();
    sparks.SetCapacity(16);
    sparks.loop = true;
    sparks.rate = 26.0f;
    sparks.lifetimeMin = 0.2f;
    sparks.lifetimeMax = 0.4f;
    sparks.speedMin = 25.0f;
    sparks.speedMax = 60.0f;
    sparks.sizeStart = 9.0f;
    sparks.sizeEnd = 2.0f;
    sparks.colorOverLife = engine::ColorGradient(
        {{0.0f, Color{255, 250, 210, 255}}, {0.5f, Color{255, 170, 40, 230}}, {1.0f, Color{255, 70, 20, 0}}});
}

void Iron(Node& square) {
    ImageLayers& look = LayersOf(square);
    AddShape(look, {"plate", {kCell, kCell}, {}, Color::Rgb(0x4A5161), ImageShape::RoundedRect, kRadius});
    AddShape(look, {"face",
                    {kCell, kCell - 7.0f},
                    {0.0f, 3.5f},
                    Color::Rgb(0x8A93A4),
                    ImageShape::RoundedRect,
                    kRadius});
    AddShape(look,
             {"panel", {64.0f, 56.0f}, {0.0f, 3.5f}, Color::Rgb(0x7A8394), ImageShape::RoundedRect, 8.0f});
    AddShape(look, {"sheen",
                    {kCell - 14.0f, 24.0f},
                    {0.0f, 25.0f},
                    kWhite.WithAlpha(60),
                    ImageShape::RoundedRect,
                    12.0f});
    for (float x : {-32.0f, 32.0f}) {
        for (float y : {-27.0f, 34.0f}) {
            AddShape(look, {"rivet", {11.0f, 11.0f}, {x, y}, Color::Rgb(0x454B58), ImageShape::Circle});
            AddShape(
                look,
                {"rivetGleam", {4.0f, 4.0f}, {x - 1.5f, y + 1.5f}, Color::Rgb(0xD8DEE8), ImageShape::Circle});
        }
    }
}

// A present: a gold ribbon and bow over the tile.
void Gift(Node& square) {
    ImageLayers& look = LayersOf(square);
    const Color ribbon = kGold.WithAlpha(235);
    AddShape(look, {"ribbonV", {14.0f, kCell - 7.0f}, {0.0f, 3.5f}, ribbon});
    AddShape(look, {"ribbonH", {kCell, 14.0f}, {0.0f, 3.5f}, ribbon});
    for (float side : {-1.0f, 1.0f}) {
        AddShape(
            look,
            {"bow", {24.0f, 16.0f}, {side * 12.0f, 40.0f}, kGold, ImageShape::Circle, 0.0f, side * 25.0f});
    }
    AddShape(look, {"knot", {12.0f, 12.0f}, {0.0f, 39.0f}, Color::Rgb(0xFFE58A), ImageShape::Circle});
}

void ChangeDirection(Node& square) {
    ImageLayers& look = LayersOf(square);
    Token(look, kSwirl);
    const Color arrow = Color::Rgb(0xE6D4FF);
    AddShape(look, {"swirl", {36.0f, 36.0f}, {}, arrow, ImageShape::Ring, 5.0f});
    // Two heads on the ring, a half turn apart, turn it into a circling arrow.
    AddShape(look, {"cover", {14.0f, 12.0f}, {-11.0f, 13.0f}, kTokenDisc, ImageShape::Rect, 0.0f, 40.0f});
    AddShape(look, {"cover", {14.0f, 12.0f}, {11.0f, -13.0f}, kTokenDisc, ImageShape::Rect, 0.0f, 40.0f});
    Arrow(look, {-5.0f, 17.0f}, {-0.64f, -0.77f}, arrow, {16.0f, 11.0f});
    Arrow(look, {5.0f, -17.0f}, {0.64f, 0.77f}, arrow, {16.0f, 11.0f});
    // Shown after a pass and turned the way the brick sent the ball: a jet of violet sparks.
    Node& emitter = square.CreateChild(std::string(ChangeDirectionBrick::EMITTER));
    emitter.Transform().sizeDelta = {20.0f, 20.0f};
    auto& jet = emitter.AddComponent<engine::ParticleSystem>();
    jet.SetCapacity(40);
    jet.loop = true;
    jet.rate = 45.0f;
    jet.lifetimeMin = 0.6f;
    jet.lifetimeMax = 0.9f;
    jet.speedMin = 90.0f;
    jet.speedMax = 150.0f;
    jet.spread = 22.0f;
    jet.sizeStart = 18.0f;
    jet.sizeEnd = 5.0f;
    jet.colorOverLife = engine::ColorGradient({{0.0f, Color{255, 255, 255, 255}},
                                               {0.45f, Color{215, 170, 255, 240}},
                                               {1.0f, Color{150, 90, 255, 0}}});
    emitter.SetActive(false);
}

void RowBomb(Node& square, bool horizontal) {
    ImageLayers& look = LayersOf(square);
    const Color blast = horizontal ? kRowBlast : kColumnBlast;
    Token(look, blast);
    AddShape(look, {"sphere", {30.0f, 30.0f}, {}, kCharcoal, ImageShape::Circle});
    AddShape(look,
             {"gleam", {9.0f, 6.0f}, {-6.0f, 6.0f}, kWhite.WithAlpha(130), ImageShape::Circle, 0.0f, 35.0f});
    const Vec2 axis = horizontal ? Vec2{1.0f, 0.0f} : Vec2{0.0f, 1.0f};
    Arrow(look, axis * 23.0f, axis, blast, {18.0f, 13.0f});
    Arrow(look, axis * -23.0f, -axis, blast, {18.0f, 13.0f});
}

void AddBall(Node& root) {
    Node& normal = root.CreateChild(std::string(AddBallBrick::NORMAL_EFFECT));
    normal.Transform().sizeDelta = {kCell, kCell};
    Token(LayersOf(normal), kAddBall);
    Node& label = normal.CreateChild(std::string(AddBallBrick::BALL_NUM));
    label.Transform().sizeDelta = {60.0f, 40.0f};
    label.AddComponent<engine::Text>("+1", 28).bold = true;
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
    switch (type) {
        case BrickType::Square:
            Body(square);
            break;
        case BrickType::Left:
        case BrickType::Right:
        case BrickType::Up:
        case BrickType::Down:
            Triangle(square, brick, type);
            return;
        case BrickType::AddBall:
            AddBall(root);
            break;
        case BrickType::HorizontalRay:
            Token(LayersOf(square), kRowRay);
            Bar(LayersOf(square), true, kRowRay);
            break;
        case BrickType::VerticalRay:
            Token(LayersOf(square), kColumnRay);
            Bar(LayersOf(square), false, kColumnRay);
            break;
        case BrickType::CrossRay:
            Token(LayersOf(square), kCrossRay);
            Bar(LayersOf(square), true, kCrossRay, 46.0f);
            Bar(LayersOf(square), false, kCrossRay, 46.0f);
            break;
        case BrickType::HorizontalBomb:
        case BrickType::VerticalBomb:
            RowBomb(square, type == BrickType::HorizontalBomb);
            break;
        case BrickType::ChangeDirection:
            ChangeDirection(square);
            break;
        case BrickType::Iron:
            Iron(square);
            break;
        case BrickType::ObtainItem:
            Body(square);
            Gift(square);
            break;
        case BrickType::Gear:
            Body(square);
            break;
        case BrickType::Bomb:
            Body(square);
            Bomb(square);
            break;
        case BrickType::BallThree:
            Body(square);
            for (float x : {-20.0f, 0.0f, 20.0f}) {
                AddLight(LayersOf(square), "ballGlow", {30.0f, 30.0f}, {x, -27.0f}, kWhite.WithAlpha(150));
                AddShape(LayersOf(square), {"ball", {13.0f, 13.0f}, {x, -27.0f}, kWhite, ImageShape::Circle});
            }
            break;
        default:
            throw std::logic_error("BuildLook: no look for brick type " +
                                   std::to_string(static_cast<int>(type)));
    }
    // The switch sits under the number, which stays readable whether the gear is open or shut.
    if (type == BrickType::Gear) Gear(square);
    const bool tile = type == BrickType::Square || type == BrickType::ObtainItem || type == BrickType::Gear ||
                      type == BrickType::Bomb || type == BrickType::BallThree;
    TagMarker(square, tile ? TagFace::Tile : TagFace::None);
    if (type == BrickType::BallThree) {
        Number(square, {0.0f, 8.0f}, {kCell, 60.0f});
    } else if (tile) {
        Number(square, {}, {kCell, kCell});
    }
}

}  // namespace rebound
