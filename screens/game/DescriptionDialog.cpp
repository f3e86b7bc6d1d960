/*
 * Builds a two-page help dialog in code and switches between its pages. Register stores Build as
 * the factory of the dialog's template; Build makes the node tree and fills the dialog's page and
 * highlight arrays, where index 0 is the items and index 1 the bricks. ShowPage relies on that
 * shared index to turn a page and its tab highlight on together. Clicks are told apart by node
 * name, so the names given in Build and those compared in OnClick must stay equal. brickGame is
 * optional: without it the dialog closes and resumes nothing.
 */
#include "screens/game/DescriptionDialog.h"

#include <memory>
#include <string>

#include "board/BrickGame.h"
#include "content/ItemData.h"
#include "content/ItemType.h"
#include "content/SkillData.h"
#include "engine/core/Node.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Text.h"
#include "engine/resources/ResourceStore.h"
#include "screens/ObtainItemDialog.h"
#include "screens/ScreenParts.h"
#include "screens/ScreenStyle.h"
#include "screens/game/GameParts.h"
#include "screens/game/ItemOrder.h"
#include "screens/game/MiniatureLook.h"
#include "ui/Layout.h"
#include "ui/ResourceManager.h"
#include "ui/SceneUtil.h"

namespace rebound {
namespace {

// Positions on the panel count from its centre, so it reaches 480 to each side and 770 up and
// down. Pictures around x = -350 end at -295 when 110 wide, and the text column, 680 wide around
// 70, starts at -270.
constexpr engine::Vec2 PANEL{960.0f, 1540.0f};
// The upper edge of the first row, below the tabs. The rows do not scroll: down to the close
// button's top at -600 there are 1070 units, room for five item rows of 190 or eleven brick rows
// of 96.
constexpr float PAGE_TOP = 470.0f;
constexpr float TEXT_X = 70.0f;
constexpr float TEXT_WIDTH = 680.0f;
constexpr float PICTURE_X = -350.0f;

// What an entry does, from its skill row; an item without one (the iron brick) only has its name.
std::string WhatItDoes(const ItemData& item) {
    // The result is also empty when the skill has the same name as the item, so that an entry does
    // not show one text twice.
    const SkillData* skill = SkillData::Instance().Find(item.skill);
    return skill && skill->name != item.name ? skill->name : std::string();
}

// Both lines are placed by a share of the row height around the row's centre y: a row of 190 puts
// the name 34.2 above and the effect 38 below, a row of 96 puts them 17.3 above and 19.2 below.
// The font sizes do not scale with the row.
void Entry(engine::Node& page, float y, const ItemData& item, float height) {
    ScreenParts::TextAt(page, "name", {TEXT_X, y + height * 0.18f}, {TEXT_WIDTH, 50.0f}, item.name, 36,
                        ScreenStyle::VALUE, true)
        .align = engine::TextAlign::Left;
    ScreenParts::TextAt(page, "what", {TEXT_X, y - height * 0.2f}, {TEXT_WIDTH, 44.0f}, WhatItDoes(item), 28,
                        ScreenStyle::CAPTION)
        .align = engine::TextAlign::Left;
}

void ItemPicture(engine::Node& page, float y, const ItemData& item) {
    engine::Node& node = Layout::Centered(page, "icon", {110.0f, 110.0f}, {PICTURE_X, y});
    auto& image = node.AddComponent<engine::Image>(engine::Color{255, 255, 255, 255});
    try {
        // A missing picture leaves the image without a sprite and turns it into a white disc, so
        // the entry still appears. Other exceptions are not caught here and leave the page
        // unbuilt.
        image.sprite = engine::Sprite::FromFile(
            ResourceManager::LoadSprite(std::string(ObtainItemDialog::SPRITE_FOLDER) + item.icon, true).file);
    } catch (const ResourceNotFoundError&) {
        image.shape = engine::ImageShape::Circle;
    }
}

// The caller passes the item's id as type: for the passive items the id also selects the brick's
// look.
void BrickPicture(engine::Node& page, float y, int type) {
    engine::Node& cell = Layout::Centered(page, "cell", {96.0f, 96.0f}, {PICTURE_X, y});
    cell.AddComponent<engine::Image>(GameParts::SLOT, engine::ImageShape::RoundedRect, 16.0f);
    const MiniatureLook look = MiniatureLook::Of(type);
    Layout::Centered(cell, "brick", {70.0f, 70.0f})
        .AddComponent<engine::Image>(look.color, look.shape, 12.0f);
}

engine::Node& ItemsPage(engine::Node& panel) {
    engine::Node& page = Layout::Centered(panel, "items", PANEL);
    const float step = 190.0f;
    float y = PAGE_TOP - step * 0.5f;
    for (const int id : ItemIdsInOrder()) {
        const ItemData* item = ItemData::Instance().Find(id);
        // An id without a row is skipped before y moves, so it leaves no gap in the list.
        if (!item) continue;
        ItemPicture(page, y, *item);
        Entry(page, y, *item, step);
        y -= step;
    }
    return page;
}

engine::Node& BricksPage(engine::Node& panel) {
    engine::Node& page = Layout::Centered(panel, "obstacles", PANEL);
    const float step = 96.0f;
    float y = PAGE_TOP - step * 0.5f;
    // The rows come in the iteration order of dataMap, unlike the items page, which follows
    // ItemIdsInOrder.
    for (const auto& [id, item] : ItemData::Instance().dataMap) {
        if (item.type != static_cast<int>(ItemType::Passive)) continue;
        BrickPicture(page, y, id);
        Entry(page, y, item, step);
        y -= step;
    }
    return page;
}

// Returns the highlight, not the button: ShowPage needs the highlight to toggle, while the button
// is recognised by its name in OnClick.
engine::Node& Tab(engine::Node& panel, const char* name, const char* caption, float x) {
    engine::Node& tab =
        ScreenParts::ButtonAt(panel, name, {x, 620.0f}, {400.0f, 110.0f}, caption, ScreenStyle::BUTTON_QUIET);
    engine::Node& highlight = Layout::Centered(tab, "highlight", {400.0f, 110.0f});
    highlight.AddComponent<engine::Image>(ScreenStyle::BUTTON, engine::ImageShape::RoundedRect, 33.0f);
    // The caption reads over the highlight.
    highlight.SetSiblingIndex(0);
    return highlight;
}

std::unique_ptr<engine::Node> Build() {
    auto root = std::make_unique<engine::Node>("DescriptionDialog");
    auto& dialog = root->AddComponent<DescriptionDialog>();
    engine::Node& panel = ScreenParts::DialogPanel(*root, PANEL);
    // Braced lists are evaluated from left to right, so the items tab and page are created first
    // and land at index 0.
    dialog.m_TabHighlights = {&Tab(panel, "Item", "ITEMS", -215.0f),
                              &Tab(panel, "Obstacle", "BRICKS", 215.0f)};
    dialog.m_Pages = {&ItemsPage(panel), &BricksPage(panel)};
    ScreenParts::ButtonAt(panel, "close", {0.0f, -660.0f}, {440.0f, 120.0f}, "GOT IT", ScreenStyle::BUTTON);
    return root;
}

}  // namespace

void DescriptionDialog::Register() {
    engine::ResourceStore::RegisterTemplate(std::string(TEMPLATE),
                                            engine::Template("DescriptionDialog", Build));
}

// index must be 0 or 1. Any other value is still stored in mPage and hides both pages. Empty slots
// are skipped.
void DescriptionDialog::ShowPage(int index) {
    mPage = index;
    for (int i = 0; i < 2; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (m_Pages[at]) m_Pages[at]->SetActive(i == index);
        if (m_TabHighlights[at]) m_TabHighlights[at]->SetActive(i == index);
    }
}

void DescriptionDialog::OnShow() {
    // Each showing starts on the items page, whatever page was open before; this also hides the
    // second page after Build.
    ShowPage(0);
}

void DescriptionDialog::OnClick(engine::Node& go) {
    if (!CanClick()) return;
    const std::string& name = go.Name();
    if (name == "Item") ShowPage(0);
    if (name == "Obstacle") ShowPage(1);
    // A tab click ends here; what follows is for the close button.
    if (name != "close") return;
    if (brickGame) brickGame->Resume();
    Dismiss();
}

void DescriptionDialog::OnBackPressed() {
    Dialog::OnBackPressed();
    if (brickGame) brickGame->Resume();
}

}  // namespace rebound
