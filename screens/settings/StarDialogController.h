#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"

namespace rebound {

class LayerMain;

/// The rating state: when the rating dialog was last shown, the last rating, and the rules that decide
/// whether the dialog may open by itself after a won level. It lives on the scene's "Main" object, loads
/// its state when it is made and writes every change to the player data store at once.
class StarDialogController : public engine::Component {
public:
    static constexpr const char* LAST_SHOW_PANEL_TIME = "LastShowPanelTime";
    static constexpr const char* IS_TRIGGER_3_LEVEL_STAR = "IsTrigger3LevelStar";
    static constexpr const char* CURRENT_STAR = "CurrentStar";
    static constexpr const char* NEVER_SHOW = "NeverShow";
    static constexpr const char* GET_34_STAR_LEVEL = "Get34StarLevel";
    /// The one-time prompt comes at this many passed levels.
    static constexpr int FIRST_PROMPT_LEVELS = 10;
    /// After "later" or a three- or four-star rating the dialog may come back every this many levels.
    static constexpr int PROMPT_INTERVAL = 5;
    static constexpr float PROMPT_DELAY = 3.0f;

    /// The controller on the current scene's "Main" object, put there on first use.
    static StarDialogController& Instance();

    void Awake() override;

    /// Three seconds after a won level the rating dialog opens by itself, when the rules allow, the
    /// settlement still shows and no reward announcement is due then. Marks the one-time prompt as used.
    static void PromptAfterWin(LayerMain& settlement, std::function<bool()> announcementDue);

    /// Whether the rating dialog may open by itself now.
    bool CanShowStarPanel() const;
    /// The number of passed levels.
    static int GetCurrentLevel();

    std::int64_t LastShowPanelTime() const { return mLastShowPanelTime; }
    bool IsTrigger3LevelStar() const { return mIsTrigger3LevelStar; }
    int CurrentStar() const { return mCurrentStar; }
    bool NeverShow() const { return mNeverShow; }
    int Get34StarLevel() const { return mGet34StarLevel; }
    void SetLastShowPanelTime(std::int64_t seconds);
    void SetIsTrigger3LevelStar(bool value);
    void SetCurrentStar(int stars);
    void SetNeverShow(bool value);
    void SetGet34StarLevel(int levels);

private:
    /// Not on the same calendar day as the last showing (day of the month and month compared).
    bool OnAnotherDay() const;

    std::int64_t mLastShowPanelTime = 0;
    bool mIsTrigger3LevelStar = false;
    int mCurrentStar = 0;
    bool mNeverShow = false;
    int mGet34StarLevel = 0;
};

}  // namespace rebound
