/*
 * Builds and drives the dialog that presents one new brick or item. The pages come from the
 * ENTRIES table: Build makes a view for each row up front, inactive, and ShowEntry switches on the
 * one wanted. Register has to run before ShowFor, which maps a sheet name to a row through
 * GuideIndex and opens the template by name. A press on "sure" closes the dialog and raises
 * OnCloseItemTipGuide, which PropGuide listens to for its own step.
 */
#include "screens/guide/ItemGuideDialog.h"

#include <memory>
#include <string>

#include "board/BrickGameBase.h"
#include "board/BrickTemplates.h"
#include "board/BrickType.h"
#include "content/ItemData.h"
#include "engine/core/Node.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/resources/ResourceStore.h"
#include "screens/ScreenParts.h"
#include "screens/ScreenStyle.h"
#include "ui/EventDispatcher.h"
#include "ui/GameEvent.h"
#include "ui/Layout.h"
#include "ui/ResourceManager.h"
#include "ui/SceneUtil.h"

namespace rebound {
namespace {

struct Entry {
    std::string_view sheet;
    /// A brick type for the special bricks, an item id for the items.
    int kind;
    std::string_view title;
    std::string_view text;
};

// Position matters: rows below FIRST_ITEM_ENTRY are read as brick types and the rest as item ids,
// so a new brick goes before "10258_Sheet1" at index 11, with both constants raised by one.
constexpr std::array<Entry, ItemGuideDialog::ENTRY_COUNT> ENTRIES{{
    {"20001_Sheet1", 6, "EXTRA BALL",
     "Send a ball through it:\nyou shoot one more ball\nfrom the next round on."},
    {"10003_Sheet1", 7, "ROW RAY", "Every ball that passes\nfires a ray along its row."},
    {"10021_Sheet1", 8, "COLUMN RAY", "Every ball that passes\nfires a ray down its column."},
    {"10023_Sheet1", 9, "TWISTER", "Every ball that passes\nflies off in a new direction."},
    {"10004_Sheet1", 10, "IRON", "Balls bounce off iron:\nit never breaks by a hit\nand never moves down."},
    {"20014_Sheet1", 12, "GEAR", "A gear opens and shuts\nevery round; while shut,\nhits do not count."},
    {"20024_Sheet1", 14, "CROSS RAY",
     "Every ball that passes\nfires rays along its row\nand down its column."},
    {"10043_Sheet1", 13, "BOMB", "Break it and it blows up\nthe bricks around it."},
    {"10241_Sheet1", 15, "ROW BOMB", "Every ball that passes\nblasts the bricks of its row."},
    {"20242_Sheet1", 16, "COLUMN BOMB", "Every ball that passes\nblasts the bricks of its column."},
    {"10227_Sheet1", 17, "THREE BALLS", "Break it and the ball\nthat did splits into three."},
    {"10258_Sheet1", 104, "ROW CLEAR", "Tap it to clear\nthe two lowest rows."},
    {"10259_Sheet1", 103, "30 BALLS", "Tap it for 30 more balls\nin this round."},
    {"10260_Sheet1", 102, "LASER", "Tap it to put four\nray bricks on free cells."},
    {"10261_Sheet1", 101, "EARTHQUAKE", "Tap it and every brick\nloses half its number."},
    {"10262_Sheet1", 105, "COLUMN CLEAR", "Tap it to clear\nthe fullest column."},
}};

constexpr engine::Vec2 PANEL{900.0f, 1060.0f};
constexpr float ICON = 220.0f;

// The brick as the board draws it, still: no collider may reach the board's world from a dialog.
void BrickIcon(engine::Node& parent, BrickType type) {
    std::unique_ptr<engine::Node> brick = BrickTemplates::Build(type);
    // Colliders are switched off while the brick still stands alone, before AddChild joins it to
    // the dialog's tree.
    for (const auto& component : brick->Components()) {
        if (auto* collider = dynamic_cast<engine::Collider2D*>(component.get())) collider->SetEnabled(false);
    }
    // AddChild takes over ownership, so the brick is reached through the returned reference from
    // here on.
    engine::Node& node = parent.AddChild(std::move(brick));
    node.Transform().anchorMin = node.Transform().anchorMax = {0.5f, 0.5f};
    node.Transform().pivot = {0.5f, 0.5f};
    node.Transform().localPosition = {};
    // Scaling by ICON over CELL turns a length of one CELL into 220 units, whatever CELL is.
    node.Transform().localScale = {ICON / BrickTemplates::CELL, ICON / BrickTemplates::CELL};
    // Numbered kinds show a number in the board's middle colour, as on an early level.
    const engine::Color tile = BrickGameBase::BRICK_COLORS[2];
    // Parts that a brick type lacks are skipped, so kinds without them keep the look the template
    // gave them.
    for (const char* name : {"color", "color2"}) {
        if (engine::Node* part = SceneUtil::FindChild(&node, name))
            if (auto* image = part->GetComponent<engine::Image>()) image->color = tile;
    }
    if (engine::Node* number = SceneUtil::FindChild(&node, "number"))
        if (auto* text = number->GetComponent<engine::Text>()) text->text.assign(1, '5');
}

void ItemIcon(engine::Node& parent, int itemId) {
    const ItemData* row = ItemData::Instance().Find(itemId);
    engine::Node& icon = Layout::Centered(parent, "item", {ICON, ICON});
    icon.AddComponent<engine::Image>(ScreenStyle::BUTTON, engine::ImageShape::RoundedRect, 48.0f);
    // An unknown id or an empty icon name leaves the bare tile, just as a missing picture does
    // below.
    if (!row || row->icon.empty()) return;
    try {
        const engine::ImageResource picture =
            ResourceManager::LoadSprite("BrickGame/UIres/" + row->icon, true);
        Layout::Centered(icon, "picture", {ICON * 0.8f, ICON * 0.8f})
            .AddComponent<engine::Image>(engine::Color{255, 255, 255, 255})
            .sprite = engine::Sprite::FromFile(picture.file);
    } catch (const ResourceNotFoundError&) {
        // Without its picture the item shows as a plain tile.
    }
}

}  // namespace

std::unique_ptr<engine::Node> ItemGuideDialog::Build() {
    auto root = std::make_unique<engine::Node>("ItemGuideDialog");
    auto& dialog = root->AddComponent<ItemGuideDialog>();
    dialog.m_BanEscape = true;
    engine::Node& panel = ScreenParts::DialogPanel(*root, PANEL);
    engine::Node& entries = Layout::Centered(panel, "entries", PANEL);
    for (int i = 0; i < ItemGuideDialog::ENTRY_COUNT; ++i) {
        const Entry& entry = ENTRIES[static_cast<std::size_t>(i)];
        // The number in kind does not say which sort it is, so the row's position decides the
        // heading and which icon builder reads it.
        const bool item = i >= ItemGuideDialog::FIRST_ITEM_ENTRY;
        engine::Node& view = Layout::Centered(entries, "entry" + std::to_string(i), PANEL);
        ScreenParts::TextAt(view, "heading", {0.0f, 430.0f}, {800.0f, 70.0f}, item ? "NEW ITEM" : "NEW BRICK",
                            44, ScreenStyle::CAPTION, true);
        engine::Node& frame = Layout::Centered(view, "icon", {ICON + 60.0f, ICON + 60.0f}, {0.0f, 210.0f});
        frame.AddComponent<engine::Image>(ScreenStyle::BACKGROUND, engine::ImageShape::RoundedRect, 60.0f);
        if (item) {
            ItemIcon(frame, entry.kind);
        } else {
            BrickIcon(frame, static_cast<BrickType>(entry.kind));
        }
        ScreenParts::TextAt(view, "title", {0.0f, 0.0f}, {800.0f, 90.0f}, std::string(entry.title), 68,
                            ScreenStyle::VALUE, true);
        ScreenParts::TextAt(view, "text", {0.0f, -150.0f}, {800.0f, 180.0f}, std::string(entry.text), 42,
                            ScreenStyle::CAPTION);
        // The views share one place on the panel, so they start hidden and ShowEntry reveals one.
        view.SetActive(false);
        // This pointer does not own the view; it is valid as long as the dialog's tree holds the
        // node.
        dialog.mEntries[static_cast<std::size_t>(i)] = &view;
    }
    dialog.mFree = &ScreenParts::TextAt(panel, "free", {0.0f, -292.0f}, {800.0f, 70.0f}, "FREE ON THIS LEVEL",
                                        48, ScreenStyle::WIN, true)
                        .GetNode();
    // OnClick recognises the button by the name "sure", so the two strings change together.
    ScreenParts::ButtonAt(panel, "sure", {0.0f, -440.0f}, {480.0f, 130.0f}, "GOT IT", ScreenStyle::BUTTON);
    return root;
}

void ItemGuideDialog::Register() {
    engine::ResourceStore::RegisterTemplate(std::string(TEMPLATE),
                                            engine::Template("ItemGuideDialog", Build));
}

// Only an exact match counts: "10023_Sheet1" gives 3, while "10023" alone gives -1. Should a sheet
// appear in two rows, the first wins.
int ItemGuideDialog::GuideIndex(std::string_view levelName) {
    for (std::size_t i = 0; i < ENTRIES.size(); ++i) {
        if (ENTRIES[i].sheet == levelName) return static_cast<int>(i);
    }
    return -1;
}

ItemGuideDialog* ItemGuideDialog::ShowFor(int levelId, std::string_view levelName) {
    const int entry = GuideIndex(levelName);
    if (entry < 0) return nullptr;
    auto* dialog = Dialog::Show<ItemGuideDialog>(engine::ResourceStore::FindTemplate(TEMPLATE));
    // Nothing is set when the dialog fails to open, and the caller gets null just as for a level
    // without an entry.
    if (!dialog) return nullptr;
    dialog->levelId = levelId;
    dialog->ShowEntry(entry);
    return dialog;
}

void ItemGuideDialog::ShowEntry(int entry) {
    index = entry;
    // Every view is set, not just the old and the new one, so the result does not depend on what
    // was shown before. The free line shows for entries 11 to 15.
    for (std::size_t i = 0; i < mEntries.size(); ++i) mEntries[i]->SetActive(static_cast<int>(i) == entry);
    mFree->SetActive(entry >= FIRST_ITEM_ENTRY);
}

void ItemGuideDialog::OnClick(engine::Node& go) {
    if (!CanClick() || go.Name() != "sure") return;
    // Dismiss comes before the event, so the dialog has already been told to close when PropGuide
    // lays its mask over the game screen.
    Dismiss();
    EventDispatcher::TriggerEvent(GameEvent::OnCloseItemTipGuide);
}

}  // namespace rebound
