/*
 * Assembles the node pieces that screens and dialogs are built from. Each factory lets Layout
 * create a named child under the given parent, hangs its image, text or input components on it and
 * returns a reference, so callers can go on adjusting what they got. Nothing is remembered between
 * calls. Art is looked up by path, and a picture that isn't found is replaced by a plain drawn
 * shape, so a screen can still be built without it.
 */
#include "screens/ScreenParts.h"

#include "engine/core/Node.h"
#include "engine/input/PointerHandler.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "screens/ScreenStyle.h"
#include "ui/Layout.h"
#include "ui/ResourceManager.h"
#include "ui/SceneUtil.h"

namespace rebound {

engine::Node& ScreenParts::Backdrop(engine::Node& parent, engine::Color color) {
    engine::Node& node = Layout::Fill(parent, "backdrop");
    node.AddComponent<engine::Image>(color);
    return node;
}

namespace {

constexpr const char* GEM_SPRITE = "BrickGame/UIres/gems";
constexpr std::string_view ART_FOLDER = "BrickGame/UIres/";

// Turns a bare node into a button for both button factories. Corner radius and font size follow
// the height: a button 130 high gets corners of 39 and a caption of 46, as 46.8 is cut to a whole
// number. The colour tints the body, not the caption.
engine::Node& Dress(engine::Node& button, engine::Vec2 size, std::string caption, engine::Color color) {
    button.SetTag(std::string(SceneUtil::TAG_BUTTON));
    button.AddComponent<engine::Image>(color, engine::ImageShape::RoundedRect, size.y * 0.3f);
    engine::Node& label = Layout::Fill(button, "label");
    auto& text = label.AddComponent<engine::Text>(std::move(caption), static_cast<int>(size.y * 0.36f));
    text.bold = true;
    return button;
}

}  // namespace

engine::Node& ScreenParts::Button(engine::Node& parent, std::string name, engine::Vec2 center,
                                  engine::Vec2 size, std::string caption, engine::Color color) {
    return Dress(Layout::Place(parent, std::move(name), center, size), size, std::move(caption), color);
}

// Layout::Centered takes the size before the position, while Layout::Place takes the point first.
// Both are Vec2, so swapped arguments would compile and only show up as a misplaced button.
engine::Node& ScreenParts::ButtonAt(engine::Node& parent, std::string name, engine::Vec2 position,
                                    engine::Vec2 size, std::string caption, engine::Color color) {
    return Dress(Layout::Centered(parent, std::move(name), size, position), size, std::move(caption), color);
}

engine::Text& ScreenParts::TextAt(engine::Node& parent, std::string name, engine::Vec2 position,
                                  engine::Vec2 box, std::string text, int fontSize, engine::Color color,
                                  bool bold) {
    auto& label = Layout::Centered(parent, std::move(name), box, position)
                      .AddComponent<engine::Text>(std::move(text), fontSize, color);
    label.bold = bold;
    return label;
}

engine::Node& ScreenParts::Star(engine::Node& parent, std::string name, float size, engine::Vec2 position,
                                engine::Color color) {
    engine::Node& star = Layout::Centered(parent, std::move(name), {size, size}, position);
    // Two equilateral triangles, one turned over, sharing their centre.
    const engine::Vec2 side{size * 0.86f, size * 0.75f};
    // For size 100 each triangle's box is 86 by 75, near the 0.866 height ratio of an equilateral
    // one. Shifted 6 up and 6 down, the two boxes reach 43.5 from the middle, so the star stays
    // inside its square.
    engine::Node& up = Layout::Centered(star, "up", side, {0.0f, size * 0.06f});
    up.AddComponent<engine::Image>(color, engine::ImageShape::Triangle);
    engine::Node& down = Layout::Centered(star, "down", side, {0.0f, -size * 0.06f});
    down.Transform().localRotation = 180.0f;
    down.AddComponent<engine::Image>(color, engine::ImageShape::Triangle);
    return star;
}

engine::Node& ScreenParts::GemIcon(engine::Node& parent, std::string name, engine::Vec2 center, float size) {
    engine::Node& icon = Layout::Place(parent, std::move(name), center, {size, size});
    try {
        // Loading comes before the Image is added, so when the sprite isn't found the icon node
        // has no image of its own and carries just the drawn stone.
        const engine::ImageResource gem = ResourceManager::LoadSprite(GEM_SPRITE, true);
        icon.AddComponent<engine::Image>(engine::Color{255, 255, 255, 255}).sprite =
            engine::Sprite::FromFile(gem.file);
    } catch (const ResourceNotFoundError&) {
        // A square turned by 45 degrees makes the gem. With size 100 its side is 70 and its
        // diagonal about 99, which just fits the icon's box.
        engine::Node& stone = Layout::Centered(icon, "stone", {size * 0.7f, size * 0.7f});
        stone.Transform().localRotation = 45.0f;
        stone.AddComponent<engine::Image>(engine::Color{90, 200, 255, 255});
    }
    return icon;
}

// The veil is created before the panel so that it lies beneath it. Both are children of parent, so
// content meant for the dialog's body has to be added to the returned panel.
engine::Node& ScreenParts::DialogPanel(engine::Node& parent, engine::Vec2 size) {
    engine::Node& veil = Layout::Fill(parent, "veil");
    veil.AddComponent<engine::Image>(ScreenStyle::VEIL);
    veil.AddComponent<engine::PointerHandler>();
    engine::Node& panel = Layout::Centered(parent, "panel", size);
    panel.AddComponent<engine::Image>(ScreenStyle::PANEL, engine::ImageShape::RoundedRect, 40.0f);
    return panel;
}

engine::Node& ScreenParts::Picture(engine::Node& parent, std::string name, engine::Vec2 size,
                                   engine::Vec2 position, std::string_view sprite, engine::Color fallback) {
    engine::Node& node = Layout::Centered(parent, std::move(name), size, position);
    auto& image = node.AddComponent<engine::Image>(fallback, engine::ImageShape::RoundedRect, size.y * 0.2f);
    try {
        const std::string path = std::string(ART_FOLDER) + std::string(sprite);
        image.sprite = engine::Sprite::FromFile(ResourceManager::LoadSprite(path, true).file);
        // White replaces the fallback only once the sprite is set; if loading throws, this line is
        // skipped and the tile keeps its colour.
        image.color = engine::Color{255, 255, 255, 255};
    } catch (const ResourceNotFoundError&) {
        // The tile stands in for the picture.
    }
    return node;
}

}  // namespace rebound
