/*
 * Assembles an item button as a stack of child nodes and gives an ActiveItem component the
 * pointers to the parts it changes. Build sets up everything but the picture, which a small
 * ItemIcon component loads in its Start. The creation order is the drawing order: shade, body,
 * highlight, icon, price, and last the lock over all of them. The highlight and the lock start
 * hidden.
 */
#include "screens/game/ItemButton.h"

#include <stdexcept>
#include <string>

#include "board/BrickGame.h"
#include "content/ItemData.h"
#include "content/ItemRules.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Text.h"
#include "screens/ActiveItem.h"
#include "screens/ObtainItemDialog.h"
#include "screens/ScreenParts.h"
#include "screens/ScreenStyle.h"
#include "screens/game/GameParts.h"
#include "ui/Layout.h"
#include "ui/ResourceManager.h"
#include "ui/animation/UIAnimationManager.h"

namespace rebound {
namespace {

constexpr float TILE_RADIUS = 30.0f;
constexpr float ICON_SIZE = 96.0f;
constexpr float ICON_Y = 14.0f;
constexpr float PRICE_Y = -52.0f;
constexpr engine::Color TILE{58, 66, 100, 255};
constexpr engine::Color LOCKED{34, 38, 58, 255};
constexpr engine::Color WHITE{255, 255, 255, 255};

// Body, highlight and lock all come from here, so they share size and corners and cover each other
// exactly.
engine::Node& Tile(engine::Node& parent, const char* name, engine::Color color) {
    engine::Node& tile = Layout::Centered(parent, name, {ItemButton::SIZE, ItemButton::SIZE});
    tile.AddComponent<engine::Image>(color, engine::ImageShape::RoundedRect, TILE_RADIUS);
    return tile;
}

// The image starts as a white disc, which remains if no picture can be loaded. itemId has to be
// set before the component's Start runs, since Start looks up the row by it.
engine::Image& Icon(engine::Node& button, int itemId) {
    engine::Node& node = Layout::Centered(button, "icon", {ICON_SIZE, ICON_SIZE}, {0.0f, ICON_Y});
    auto& image = node.AddComponent<engine::Image>(WHITE, engine::ImageShape::Circle);
    node.AddComponent<ItemIcon>().itemId = itemId;
    return image;
}

}  // namespace

void ItemIcon::Start() {
    auto* image = GetNode().GetComponent<engine::Image>();
    if (!image) return;
    const ItemData* row = ItemData::Instance().Find(itemId);
    // Without a row there is no icon name to load; the disc stays and the button is still usable.
    if (!row) {
        engine::Log::Warning("ItemButton {} has no item row", itemId);
        return;
    }
    // Just the missing resource is handled here; another kind of error passes on to the caller of
    // Start.
    try {
        image->sprite = engine::Sprite::FromFile(
            ResourceManager::LoadSprite(std::string(ObtainItemDialog::SPRITE_FOLDER) + row->icon, true).file);
    } catch (const ResourceNotFoundError& e) {
        // A button without its picture still works: the plain disc marks it.
        engine::Log::Warning("ItemButton {} has no icon: {}", itemId, e.what());
    }
}

// game is kept as a pointer, so it must outlive the button.
ActiveItem& ItemButton::Build(engine::Node& parent, int itemId, engine::Vec2 center, BrickGame& game) {
    engine::Node& node = Layout::Place(parent, "Item" + std::to_string(itemId), center, {SIZE, SIZE});
    auto& item = node.AddComponent<ActiveItem>();
    item.m_ItemId = itemId;
    item.m_BrickGame = &game;
    // The callback keeps a reference to node. It is stored in a component of that same node.
    item.onTapped = [&node] {
        // A tap during a running press animation does not start it again.
        if (UIAnimationManager::IsAnimatingClick(node)) return;
        // The animation is decoration: if it cannot be played, the error is logged and does not
        // escape from the tap.
        try {
            UIAnimationManager::Instance().StartAnimation("button_click", node);
        } catch (const std::runtime_error& e) {
            engine::Log::Error("ItemButton press animation not played: {}", e.what());
        }
    };

    // Under everything a darker copy of the tile, offset down: the button stands off the panel.
    Layout::Centered(node, "shade", {SIZE, SIZE}, {0.0f, -6.0f})
        .AddComponent<engine::Image>(GameParts::PANEL_EDGE, engine::ImageShape::RoundedRect, TILE_RADIUS);
    item.m_Body = &Tile(node, "body", TILE);
    // The highlight is a full tile created after the body and before the icon, so it replaces the
    // look of the body while the picture and price stay visible. Ring and tag are its children and
    // are shown and hidden with it.
    engine::Node& highlight = Tile(node, "highlight", engine::Color{120, 92, 20, 255});
    Layout::Centered(highlight, "ring", {SIZE, SIZE})
        .AddComponent<engine::Image>(GameParts::GOLD, engine::ImageShape::Ring, 6.0f);
    // The tag is centred on the tile's upper edge: of its 34 units 17 stand above the button. The
    // radius of 17 rounds its ends fully.
    engine::Node& tag = Layout::Centered(highlight, "freeTag", {92.0f, 34.0f}, {0.0f, SIZE * 0.5f});
    tag.AddComponent<engine::Image>(GameParts::GOLD, engine::ImageShape::RoundedRect, 17.0f);
    auto& free =
        Layout::Fill(tag, "free").AddComponent<engine::Text>("FREE", 24, engine::Color{80, 50, 0, 255});
    free.bold = true;
    item.m_HighLight = &highlight;
    item.m_Icon = &Icon(node, itemId);

    // The price: a gem and the number, or the count held alone.
    item.m_JewelIcon = &ScreenParts::GemIcon(node, "jewel", center + engine::Vec2{-34.0f, PRICE_Y}, 34.0f);
    auto& count = ScreenParts::TextAt(node, "count", {14.0f, PRICE_Y}, {86.0f, 40.0f}, "", 30,
                                      ScreenStyle::VALUE, true);
    item.m_JewelCount = &count;

    // The lock covers the whole button and tells the level that opens it.
    engine::Node& lock = Tile(node, "lock", LOCKED);
    item.m_Lock = &lock;
    GameParts::Padlock(lock, "padlock", 62.0f, {0.0f, 16.0f});
    // The map is kept in a local so that find and end refer to the same object. An item without an
    // entry gets an empty label, while one that opens at level 5 reads "LV 5".
    const auto firstLevels = ItemRules::FirstLevels();
    const auto first = firstLevels.find(itemId);
    const std::string opens = first == firstLevels.end() ? "" : "LV " + std::to_string(first->second);
    ScreenParts::TextAt(lock, "opens", {0.0f, PRICE_Y + 4.0f}, {130.0f, 40.0f}, opens, 28,
                        ScreenStyle::CAPTION, true);
    // Hidden last, once their children are in place; ActiveItem reaches both through m_Lock and
    // m_HighLight.
    lock.SetActive(false);
    highlight.SetActive(false);
    return item;
}

}  // namespace rebound
