/*
 * Draws the game screen's buttons and signs from plain shapes instead of image files. Each picture
 * is a set of child nodes whose sizes and offsets are fractions of one given size, so it scales as
 * a whole. Later children lie over earlier ones, which makes the order of the Shape calls part of
 * each drawing.
 */
#include "screens/game/GameParts.h"

#include "engine/core/Node.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "screens/ScreenStyle.h"
#include "ui/Layout.h"
#include "ui/SceneUtil.h"

namespace rebound {
namespace {

using engine::ImageShape;

// Adds one coloured shape, at an offset from the parent's centre. The signs rely on this to stay
// centred on a button of whatever size.
engine::Node& Shape(engine::Node& parent, const char* name, engine::Vec2 size, engine::Vec2 at,
                    engine::Color c, ImageShape shape = ImageShape::RoundedRect, float radius = 0.0f) {
    engine::Node& node = Layout::Centered(parent, name, size, at);
    node.AddComponent<engine::Image>(c, shape, radius);
    return node;
}

}  // namespace

// center is a canvas point, while the shapes inside are placed from the button's own centre.
engine::Node& GameParts::RoundButton(engine::Node& parent, std::string name, engine::Vec2 center,
                                     float diameter, engine::Color color) {
    engine::Node& button = Layout::Place(parent, std::move(name), center, {diameter, diameter});
    button.SetTag(std::string(SceneUtil::TAG_BUTTON));
    // A darker rim under the face gives the button its depth.
    Shape(button, "rim", {diameter, diameter}, {0.0f, -4.0f}, PANEL_EDGE, ImageShape::Circle);
    // The face is 6 smaller than the rim, which sits 4 lower. With a diameter of 120 the face ends
    // at -57 and the rim at -64, so 7 units of rim show below and 3 at each side.
    Shape(button, "face", {diameter - 6.0f, diameter - 6.0f}, {0.0f, 0.0f}, color, ImageShape::Circle);
    // A faint white strip, 36 of 255 in alpha. Its radius is half its height, which makes the ends
    // fully round: 16.8 for a height of 33.6 on a button of 120.
    Shape(button, "sheen", {diameter * 0.6f, diameter * 0.28f}, {0.0f, diameter * 0.22f},
          engine::Color{255, 255, 255, 36}, ImageShape::RoundedRect, diameter * 0.14f);
    return button;
}

// At size 120 the bars are 15.6 wide and centred 19.2 left and right, which leaves a gap of 22.8.
void GameParts::PauseSign(engine::Node& button, float size) {
    for (const float x : {-0.16f, 0.16f})
        Shape(button, "bar", {size * 0.13f, size * 0.42f}, {size * x, 0.0f}, ScreenStyle::VALUE,
              ImageShape::RoundedRect, size * 0.05f);
}

void GameParts::HelpSign(engine::Node& button, float size) {
    // The font size is a whole number, so the cast drops a fraction: size 104 gives 52, and 105
    // gives 52 too.
    auto& mark = Layout::Fill(button, "mark").AddComponent<engine::Text>("?", static_cast<int>(size * 0.5f));
    mark.bold = true;
}

void GameParts::SliderSign(engine::Node& button, float size) {
    Shape(button, "track", {size * 0.56f, size * 0.1f}, {}, ScreenStyle::VALUE, ImageShape::RoundedRect,
          size * 0.05f);
    // The knob comes after the track to cover it, and sits right of the middle: 9.6 units at size
    // 120.
    Shape(button, "knob", {size * 0.26f, size * 0.26f}, {size * 0.08f, 0.0f}, GOLD, ImageShape::Circle);
}

// step is the distance of a tile's centre from the middle, not between tiles. At size 120 the
// tiles are 24 wide with centres 31.2 apart, so the gap is 7.2; a step of half a tile or less
// would close it.
void GameParts::ItemsSign(engine::Node& button, float size) {
    const float tile = size * 0.2f;
    const float step = size * 0.13f;
    for (const float x : {-step, step})
        for (const float y : {-step, step})
            Shape(button, "tile", {tile, tile}, {x, y}, ScreenStyle::VALUE, ImageShape::RoundedRect,
                  size * 0.04f);
}

// The parts overlap on purpose. In fractions of size, the box spans -0.43 to 0.19 in height, the
// lid 0.1 to 0.3, the ribbon -0.43 to 0.39 and the bow 0.26 to 0.48, so the ribbon crosses box and
// lid and the whole stays within the square.
engine::Node& GameParts::Gift(engine::Node& parent, std::string name, float size, engine::Vec2 position) {
    engine::Node& gift = Layout::Centered(parent, std::move(name), {size, size}, position);
    Shape(gift, "box", {size * 0.8f, size * 0.62f}, {0.0f, -size * 0.12f}, GIFT_RED, ImageShape::RoundedRect,
          size * 0.08f);
    Shape(gift, "lid", {size * 0.92f, size * 0.2f}, {0.0f, size * 0.2f}, engine::Color{250, 96, 106, 255},
          ImageShape::RoundedRect, size * 0.06f);
    Shape(gift, "ribbon", {size * 0.16f, size * 0.82f}, {0.0f, -size * 0.02f}, GOLD, ImageShape::Rect);
    for (const float x : {-0.15f, 0.15f})
        Shape(gift, "bow", {size * 0.3f, size * 0.22f}, {size * x, size * 0.37f}, GOLD, ImageShape::Ring,
              size * 0.06f);
    return gift;
}

engine::Node& GameParts::Padlock(engine::Node& parent, std::string name, float size, engine::Vec2 position) {
    engine::Node& lock = Layout::Centered(parent, std::move(name), {size, size}, position);
    // The ring has to come before the case, which hides its lower part: the ring spans -0.16 to
    // 0.44 of size in height and the case -0.42 to 0.1, so what remains visible is an arch above
    // 0.1.
    Shape(lock, "shackle", {size * 0.56f, size * 0.6f}, {0.0f, size * 0.14f},
          engine::Color{200, 206, 222, 255}, ImageShape::Ring, size * 0.09f);
    Shape(lock, "case", {size * 0.76f, size * 0.52f}, {0.0f, -size * 0.16f}, GOLD, ImageShape::RoundedRect,
          size * 0.1f);
    Shape(lock, "keyhole", {size * 0.12f, size * 0.2f}, {0.0f, -size * 0.16f},
          engine::Color{120, 80, 20, 255}, ImageShape::RoundedRect, size * 0.05f);
    return lock;
}

}  // namespace rebound
