/*
 * Decides when the rating dialog may open by itself and keeps the facts behind that decision in
 * the player data. PromptAfterWin starts a routine that waits, asks CanShowStarPanel and opens the
 * dialog; the dialog then reports back through the setters, which shapes the next decision. Awake
 * loads the fields once, and each setter changes the field and the store together, so the getters
 * need no further read.
 */
#include "screens/settings/StarDialogController.h"

#include <charconv>
#include <stdexcept>
#include <string>
#include <utility>

#include "board/BrickGame.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/routine/ComponentRoutines.h"
#include "screens/GameScreen.h"
#include "screens/settings/StarDialog.h"
#include "services/GameData.h"
#include "services/TimeUtil.h"
#include "ui/layers/LayerManager.h"

namespace rebound {
namespace {

constexpr const char* MAIN_OBJECT = "Main";

// The callback is taken by value, so the routine's frame holds its own copy during the wait; a
// reference could dangle by then.
engine::Routine PromptLater(LayerMain& settlement, std::function<bool()> announcementDue) {
    co_await engine::WaitSeconds{StarDialogController::PROMPT_DELAY};
    // Fetched after the wait, and the conditions are tested only now, because the screen and the
    // rating may have changed in those seconds.
    StarDialogController& rating = StarDialogController::Instance();
    // Left already: the dialog would open over the next game.
    if (!settlement.IsVisible() || !rating.CanShowStarPanel() || announcementDue()) co_return;
    // Has to follow the check above, which needs the flag still unset for the one-time prompt. A
    // repeat prompt sets it as well.
    rating.SetIsTrigger3LevelStar(true);
    StarDialog::Open();
}

std::int64_t ReadSeconds(const std::string& text) {
    std::int64_t value = 0;
    // "120" gives 120, while "120s", an empty text and a number too large for 64 bits give 0.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A text that is not wholly a number reads as never shown.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

StarDialogController& StarDialogController::Instance() {
    engine::Scene* scene = engine::Scene::Current();
    // Without a current scene there is no object to carry the component, so this throws instead of
    // returning a reference to nothing.
    if (!scene) throw std::logic_error("StarDialogController: no scene");
    engine::Node* main = scene->Root().FindDirectChild(MAIN_OBJECT);
    if (!main) main = &scene->Root().CreateChild(MAIN_OBJECT);
    return main->GetOrAddComponent<StarDialogController>();
}

void StarDialogController::Awake() {
    GameData& data = GameData::GetInstance();
    mLastShowPanelTime = ReadSeconds(data.GetString(LAST_SHOW_PANEL_TIME, "0"));
    // Flags are stored as 1 or 0, and any other number reads as false.
    mIsTrigger3LevelStar = data.GetInt(IS_TRIGGER_3_LEVEL_STAR, 0) == 1;
    mCurrentStar = data.GetInt(CURRENT_STAR, 0);
    mNeverShow = data.GetInt(NEVER_SHOW, 0) == 1;
    mGet34StarLevel = data.GetInt(GET_34_STAR_LEVEL, 0);
}

void StarDialogController::PromptAfterWin(LayerMain& settlement, std::function<bool()> announcementDue) {
    engine::StartRoutine(settlement, PromptLater(settlement, std::move(announcementDue)));
}

int StarDialogController::GetCurrentLevel() {
    // The count comes from the first game screen among the layers; with no such layer it is 0.
    for (LayerMain* layer : LayerManager::Instance().m_Layers) {
        if (auto* game = dynamic_cast<GameScreen*>(layer)) return game->Game().mPassLevelData.PassedCount();
    }
    return 0;
}

bool StarDialogController::OnAnotherDay() const {
    const UtcDateTime now = TimeUtil::TimeStamp2DateTime(TimeUtil::GetNowTimeStamp());
    const UtcDateTime last = TimeUtil::TimeStamp2DateTime(mLastShowPanelTime);
    return now.day != last.day || now.month != last.month;
}

bool StarDialogController::CanShowStarPanel() const {
    if (mNeverShow) return false;
    const int passed = GetCurrentLevel();
    // The count has to be exactly 10. If the prompt cannot open at that count, 11 no longer
    // qualifies and only the repeat rule below remains.
    if (!mIsTrigger3LevelStar && passed == FIRST_PROMPT_LEVELS && OnAnotherDay()) return true;
    // Zero means that no repeat has been started by LATER or by three or four stars.
    if (mGet34StarLevel == 0) return false;
    // From a stored 12 the counts 12, 17 and 22 pass: 17 - 12 = 5 leaves no remainder, while 18 -
    // 12 = 6 leaves 1.
    if ((passed - mGet34StarLevel) % PROMPT_INTERVAL != 0) return false;
    return OnAnotherDay();
}

void StarDialogController::SetLastShowPanelTime(std::int64_t seconds) {
    mLastShowPanelTime = seconds;
    // Stored as text, which Awake turns back into a number through ReadSeconds.
    GameData::GetInstance().SetString(LAST_SHOW_PANEL_TIME, std::to_string(seconds));
}

void StarDialogController::SetIsTrigger3LevelStar(bool value) {
    mIsTrigger3LevelStar = value;
    GameData::GetInstance().SetInt(IS_TRIGGER_3_LEVEL_STAR, value ? 1 : 0);
}

void StarDialogController::SetCurrentStar(int stars) {
    mCurrentStar = stars;
    GameData::GetInstance().SetInt(CURRENT_STAR, stars);
}

void StarDialogController::SetNeverShow(bool value) {
    mNeverShow = value;
    GameData::GetInstance().SetInt(NEVER_SHOW, value ? 1 : 0);
}

void StarDialogController::SetGet34StarLevel(int levels) {
    mGet34StarLevel = levels;
    GameData::GetInstance().SetInt(GET_34_STAR_LEVEL, levels);
}

}  // namespace rebound
