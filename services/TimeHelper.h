#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace rebound {

/// Per-run bookkeeping on the game clock: the start and pause statistics, a two-second tick that counts
/// play time, the judgement (once per installation) whether the player belongs to the cash-reward
/// audience, and the count of days the game was started on. Its state is static; the component lives
/// on a node of the main scene for the whole run and takes the time server's answer each frame.
class TimeHelper : public engine::Component {
public:
    static constexpr const char* CASH_REWARD_USER_KEY = "fairmoon_user";
    static constexpr const char* USER_TYPE_KEY = "buy_sdk_user_type";
    static constexpr int USER_TYPE_NEVER_STORED = -1234;
    static constexpr const char* LAST_GAME_DATE_KEY = "last_game_date";
    static constexpr const char* GAME_DAY_KEY = "game_day";
    static constexpr float TICK_SECONDS = 2.0f;

    /// Seconds played since the run started or last resumed, in steps of 2.
    static inline int gameTime = 0;
    /// Seconds since the first shot of the current game, in steps of 2.
    static inline int levelTime = 0;
    static inline bool needGetChannel = true;
    static inline bool getUserType = false;
    static inline bool cashRewardStarted = false;

    /// The UTC date of the game clock as "YYYY-MM-DD".
    static std::string GetDateNow();
    static bool IsFairmoonUser();
    /// A player of the cash-reward audience whose cash-reward service reports itself ready.
    static bool CanShowFairmoon();
    /// Counts the day when the game clock's date differs from the stored last date (run by the
    /// application root before the first screen).
    static void UpdateGameDay();
    /// The application goes to the background ("bricks_quit" with the play time) and comes back.
    static void OnAppPause();
    static void OnAppResume();

    /// Back to the state before the first creation; for tests.
    static void ResetForTests();

    void Awake() override;
    void Update() override;

private:
    engine::Routine Tick();
    static void JudgeChannel();
    static void StartCashRewardIfDue();
};

}  // namespace rebound
