/*
 * Builds the rating dialog and turns the player's choice into state that decides about later
 * prompts. Presses and drags on a StarItem go to the dialog, which lights the stars and keeps
 * their number in starNum; the RATE button then hands that number to StarDialogController. Awake
 * has to fetch the controller before OnShow and OnClick use it. Build wires the stars to the
 * dialog and fills its two arrays, which SetStar and SetStarAt use without a null check.
 */
#include "screens/settings/StarDialog.h"

#include <memory>
#include <string>

#include "engine/app/UrlOpener.h"
#include "engine/core/Node.h"
#include "engine/resources/ResourceStore.h"
#include "screens/ScreenParts.h"
#include "screens/ScreenStyle.h"
#include "screens/settings/StarDialogController.h"
#include "services/GameConfig.h"
#include "services/TimeUtil.h"
#include "ui/Layout.h"
#include "ui/SceneUtil.h"

namespace rebound {
namespace {

constexpr float STAR_SIZE = 128.0f;
constexpr float STAR_STEP = 150.0f;
constexpr engine::Color STAR_DARK{52, 58, 88, 255};

std::unique_ptr<engine::Node> Build() {
    auto root = std::make_unique<engine::Node>("StarDialog");
    auto& dialog = root->AddComponent<StarDialog>();
    dialog.m_DestroyOnClose = true;
    engine::Node& panel = ScreenParts::DialogPanel(*root, {900.0f, 720.0f});
    ScreenParts::TextAt(panel, "title", {0.0f, 260.0f}, {820.0f, 90.0f}, "RATE US", 72, ScreenStyle::VALUE,
                        true);
    ScreenParts::TextAt(panel, "content", {0.0f, 160.0f}, {820.0f, 110.0f},
                        "Enjoying the game?\nTap a star to rate it.", 40, ScreenStyle::CAPTION);
    engine::Node& row =
        Layout::Centered(panel, "stars", {STAR_STEP * StarDialog::STAR_COUNT, STAR_SIZE}, {0.0f, 0.0f});
    for (int i = 0; i < StarDialog::STAR_COUNT; ++i) {
        // Centres five stars on the row: i from 0 to 4 gives x -300, -150, 0, 150 and 300. The 2
        // is the middle index, so it has to change along with STAR_COUNT.
        const engine::Vec2 at{(static_cast<float>(i) - 2.0f) * STAR_STEP, 0.0f};
        // Each item is as wide as the step, so neighbouring touch areas meet without a gap.
        engine::Node& item =
            Layout::Centered(row, "star" + std::to_string(i + 1), {STAR_STEP, STAR_SIZE + 20.0f}, at);
        auto& star = item.AddComponent<StarItem>();
        // Counted from 1, because SetStar takes the number of stars to light and not an index.
        star.m_Id = i + 1;
        star.m_Dialog = &dialog;
        // The dark star stays in place under the lit one, so switching the lit one off uncovers
        // it.
        ScreenParts::Star(item, "dark", STAR_SIZE, {}, STAR_DARK);
        dialog.starList[static_cast<std::size_t>(i)] =
            &ScreenParts::Star(item, "lit", STAR_SIZE, {}, ScreenStyle::WIN);
        dialog.mStarItems[static_cast<std::size_t>(i)] = &item;
    }
    ScreenParts::ButtonAt(panel, "laterBtn", {-200.0f, -240.0f}, {340.0f, 120.0f}, "LATER",
                          ScreenStyle::BUTTON_QUIET);
    ScreenParts::ButtonAt(panel, "sureBtn", {200.0f, -240.0f}, {340.0f, 120.0f}, "RATE", ScreenStyle::BUTTON);
    return root;
}

}  // namespace

void StarItem::OnPointerDown(const engine::PointerEvent&) {
    if (m_Dialog) m_Dialog->SetStar(m_Id);
}

void StarItem::OnDrag(const engine::PointerEvent& e) {
    // Passes the position on and not m_Id, since the finger may by now be over another star than
    // the one that got the event.
    if (m_Dialog) m_Dialog->SetStarAt(e.position);
}

void StarDialog::Register() {
    engine::ResourceStore::RegisterTemplate(std::string(TEMPLATE), engine::Template("StarDialog", Build));
}

StarDialog* StarDialog::Open() {
    return Dialog::Show<StarDialog>(engine::ResourceStore::FindTemplate(std::string(TEMPLATE)));
}

void StarDialog::Awake() {
    DialogController = &StarDialogController::Instance();
}

void StarDialog::OnShow() {
    SetStar(0);
    // Also runs when the player opens the dialog from the settings, so that showing too holds back
    // the automatic prompt for the rest of the day.
    DialogController->SetLastShowPanelTime(TimeUtil::GetNowTimeStamp());
}

void StarDialog::SetStar(int n) {
    // With n = 3 the indexes 0, 1 and 2 are lit and 3 and 4 go dark; n = 0 clears the row.
    for (int i = 0; i < STAR_COUNT; ++i) starList[static_cast<std::size_t>(i)]->SetActive(i < n);
    starNum = n;
}

void StarDialog::SetStarAt(engine::Vec2 canvasPoint) {
    for (int i = 0; i < STAR_COUNT; ++i) {
        const engine::RectTransform& t = mStarItems[static_cast<std::size_t>(i)]->Transform();
        // Measured from the item's lower corner, so a point inside runs from 0 up to the size.
        const engine::Vec2 local = t.WorldToLocal(canvasPoint) - t.RectMin();
        const engine::Vec2 size = t.Size();
        // The upper bounds are exclusive, so a point on the border of two stars counts for one of
        // them. A point outside the row changes nothing and the last rating stays.
        if (local.x >= 0.0f && local.y >= 0.0f && local.x < size.x && local.y < size.y) SetStar(i + 1);
    }
}

void StarDialog::OnClick(engine::Node& go) {
    if (!CanClick()) return;
    StarDialogController& rating = *DialogController;
    const int passed = StarDialogController::GetCurrentLevel();
    if (go.Name() == "laterBtn") {
        // Stores the present count as the start of the repeat: LATER at 12 passed levels allows
        // the next prompt at 17, on another day.
        rating.SetGet34StarLevel(passed);
        Dismiss();
    } else if (go.Name() == "sureBtn") {
        Dismiss();
        rating.SetCurrentStar(starNum);
        // One, two or five stars end the automatic prompts for good, while three or four restart
        // the repeat just as LATER does. With no star lit, 0 is stored as the rating and none of
        // these branches runs.
        if (starNum == 1 || starNum == 2) {
            rating.SetNeverShow(true);
        } else if (starNum == 3 || starNum == 4) {
            rating.SetGet34StarLevel(passed);
        } else if (starNum == 5) {
            rating.SetNeverShow(true);
            engine::UrlOpener::Open(GameConfig::Instance().GetString(GameConfig::STORE_PAGE));
        }
    }
}

}  // namespace rebound
