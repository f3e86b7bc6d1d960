/*
 * Assembles icons, round buttons and counter pills for the level select from Layout nodes and
 * engine images. IconButton builds on Icon, while Pill and PillText work in turn: the pill's size,
 * set first, decides where its text goes. Pressable pieces carry SceneUtil::TAG_BUTTON. SetFitted
 * later replaces the starting "0" of a label with a value at a size chosen for its box.
 */
#include "screens/levelselect/LevelSelectParts.h"

#include <optional>
#include <utility>

#include "engine/core/Node.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/render/TextMetrics.h"
#include "screens/ScreenParts.h"
#include "screens/ScreenStyle.h"
#include "ui/Layout.h"
#include "ui/ResourceManager.h"
#include "ui/SceneUtil.h"

namespace rebound {
namespace {

constexpr const char* ICON_FOLDER = "BrickGame/UIres/";
constexpr engine::Color PILL{20, 23, 38, 230};
constexpr engine::Color PILL_RIM{255, 255, 255, 40};
constexpr engine::Color FACE{44, 50, 78, 255};

}  // namespace

engine::Node& LevelSelectParts::Icon(engine::Node& parent, std::string name, std::string_view sprite,
                                     float size, engine::Vec2 position, engine::Color fallback) {
    engine::Node& icon = Layout::Centered(parent, std::move(name), {size, size}, position);
    auto& image = icon.AddComponent<engine::Image>(engine::Color{255, 255, 255, 255});
    try {
        image.sprite = engine::Sprite::FromFile(
            ResourceManager::LoadSprite(std::string(ICON_FOLDER) + std::string(sprite), true).file);
    } catch (const ResourceNotFoundError&) {
        // A missing picture is no error for the caller: the white tint gives way to the fallback
        // colour on a disc.
        image.color = fallback;
        image.shape = engine::ImageShape::Circle;
    }
    return icon;
}

engine::Node& LevelSelectParts::IconButton(engine::Node& parent, std::string name, engine::Vec2 center,
                                           float size, std::string_view sprite, std::string caption) {
    engine::Node& button = Layout::Place(parent, std::move(name), center, {size, size});
    button.SetTag(std::string(SceneUtil::TAG_BUTTON));
    button.AddComponent<engine::Image>(FACE, engine::ImageShape::Circle);
    Layout::Centered(button, "rim", {size, size})
        .AddComponent<engine::Image>(PILL_RIM, engine::ImageShape::Ring, 5.0f);
    // For a size of 100 the icon is 64 wide and sits 6 above the middle, and the caption's centre
    // lies at -76, which is 26 below the button's edge.
    Icon(button, "icon", sprite, size * 0.64f, {0.0f, size * 0.06f}, ScreenStyle::BUTTON);
    if (!caption.empty()) {
        ScreenParts::TextAt(button, "label", {0.0f, -size * 0.5f - 26.0f}, {size + 60.0f, 44.0f},
                            std::move(caption), 32, ScreenStyle::VALUE, true);
    }
    return button;
}

engine::Node& LevelSelectParts::Pill(engine::Node& parent, std::string name, engine::Vec2 center,
                                     engine::Vec2 size, bool button) {
    engine::Node& pill = Layout::Place(parent, std::move(name), center, size);
    if (button) pill.SetTag(std::string(SceneUtil::TAG_BUTTON));
    // Half the height as corner radius makes both ends full half circles.
    pill.AddComponent<engine::Image>(PILL, engine::ImageShape::RoundedRect, size.y * 0.5f);
    return pill;
}

engine::Text& LevelSelectParts::PillText(engine::Node& pill, std::string name, float inset, float trailing,
                                         int fontSize) {
    const engine::Vec2 size = pill.Transform().sizeDelta;
    // A pill 240 wide with inset 70 and trailing 20 leaves 150 for the text, centred at -120 + 70
    // + 75 = 25, so it runs from -50 to 100.
    const float width = size.x - inset - trailing;
    engine::Text& text =
        ScreenParts::TextAt(pill, std::move(name), {-size.x * 0.5f + inset + width * 0.5f, 0.0f},
                            {width, size.y}, "0", fontSize, ScreenStyle::VALUE, true);
    return text;
}

void LevelSelectParts::SetFitted(engine::Text& label, std::string value, int largest) {
    constexpr int SMALLEST = 20;
    const float width = label.GetNode().Transform().sizeDelta.x;
    int size = largest;
    // From 44 the sizes 44, 42 and so on down to 22 are measured; when none of them fits, 20 is
    // taken unmeasured. Where no measure is available, the size reached so far stays.
    for (; size > SMALLEST; size -= 2) {
        const std::optional<engine::Vec2> need = engine::PreferredTextSize(value, size, label.bold);
        if (!need || need->x <= width) break;
    }
    label.fontSize = size;
    label.text = std::move(value);
}

}  // namespace rebound
