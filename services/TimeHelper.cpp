/*
 * Keeps the run's play-time counters and settles two stored facts about the player: the user type
 * and the cash-reward audience. Awake loads what earlier runs stored and starts Tick, which asks
 * the install-channel service again until both are settled. The cash-reward service starts after
 * that, for a player in the audience. Counters and flags are static, so the pause and resume
 * handlers share them with the routine.
 */
#include "services/TimeHelper.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/routine/ComponentRoutines.h"
#include "services/CompanySDKID.h"
#include "services/CompanySDKInterfaces.h"
#include "services/CompanySDKInterfacesFairmoon.h"
#include "services/GameData.h"
#include "services/TimeUtil.h"

namespace rebound {
namespace {

using Statistics = CompanySDKInterfaces::Statistics;

}  // namespace

std::string TimeHelper::GetDateNow() {
    const UtcDateTime now = TimeUtil::TimeStamp2DateTime(TimeUtil::GetNowTimeStamp());
    return fmt::format("{:04}-{:02}-{:02}", now.year, now.month, now.day);
}

bool TimeHelper::IsFairmoonUser() {
    return GameData::GetInstance().GetBool(CASH_REWARD_USER_KEY, false);
}

bool TimeHelper::CanShowFairmoon() {
    return IsFairmoonUser() && CompanySDKInterfacesFairmoon::IsSDKReady();
}

// Any difference counts, so a clock set back to an earlier date adds a day too, while a second
// start on the same date adds none.
void TimeHelper::UpdateGameDay() {
    const std::string date = GetDateNow();
    engine::Log::Info("UpdateGameDay {}", date);
    GameData& data = GameData::GetInstance();
    if (date == data.GetString(LAST_GAME_DATE_KEY, "")) return;
    data.SetInt(GAME_DAY_KEY, data.GetInt(GAME_DAY_KEY, 0) + 1);
    data.SetString(LAST_GAME_DATE_KEY, date);
}

void TimeHelper::OnAppPause() {
    Statistics::Upload103Statistics(CompanySDKID::IDForProtocol103, "bricks_quit", std::to_string(gameTime),
                                    "", "");
}

void TimeHelper::OnAppResume() {
    // This also restarts the 10 and 20 second limits in Tick for whatever is still unsettled.
    gameTime = 0;
}

void TimeHelper::ResetForTests() {
    gameTime = 0;
    levelTime = 0;
    needGetChannel = true;
    getUserType = false;
    cashRewardStarted = false;
}

void TimeHelper::Awake() {
    Statistics::Upload103Statistics(CompanySDKID::IDForOpenApp, "open_app", "", "444", "");
    Statistics::Upload103Statistics(CompanySDKID::IDForProtocol103, "bricks_enters", "", "", "");
    GameData& data = GameData::GetInstance();
    // The sentinel differs from -1, which Tick may store as a final result, so a stored -1 is not
    // asked for again.
    getUserType = data.GetInt(USER_TYPE_KEY, USER_TYPE_NEVER_STORED) == USER_TYPE_NEVER_STORED;
    needGetChannel = !data.HasKey(CASH_REWARD_USER_KEY);
    // A player who finished the first guide came from a version before the judgement existed.
    if (needGetChannel && !data.GetBool("guide_id_1", true)) {
        data.SetBool(CASH_REWARD_USER_KEY, true);
        needGetChannel = false;
    }
    gameTime = 0;
    levelTime = 0;
    StartCashRewardIfDue();
    engine::StartRoutine(*this, Tick());
}

void TimeHelper::Update() {
    TimeUtil::Update();
}

engine::Routine TimeHelper::Tick() {
    while (true) {
        co_await engine::WaitSeconds{TICK_SECONDS};
        gameTime += 2;
        levelTime += 2;
        if (getUserType) {
            const int userType = CompanySDKInterfaces::BuySDK::GetUserType();
            // -1 means no type yet. Ticks at 2 to 10 seconds keep waiting; the one at 12 stores
            // even -1 and ends the wait.
            if (userType != -1 || gameTime > 10) {
                GameData::GetInstance().SetInt(USER_TYPE_KEY, userType);
                getUserType = false;
            }
        }
        if (gameTime <= 20 && needGetChannel) JudgeChannel();
        StartCashRewardIfDue();
    }
}

// A player who qualifies is stored at once; one who does not is judged again until the tick at 20
// seconds stores false. Tick lets no later tick in, so both limits must stay equal and a multiple
// of the step.
void TimeHelper::JudgeChannel() {
    const std::string channel = CompanySDKInterfaces::BuySDK::GetChannel();
    const int userType = CompanySDKInterfaces::BuySDK::GetUserType();
    const bool qualifies = userType != -1 && userType != 2 && userType != 3 && channel != "appia_int" &&
                           channel != "unknown_buychannel";
    if (qualifies) {
        GameData::GetInstance().SetBool(CASH_REWARD_USER_KEY, true);
        needGetChannel = false;
    } else if (gameTime >= 20) {
        GameData::GetInstance().SetBool(CASH_REWARD_USER_KEY, false);
        needGetChannel = false;
    }
}

// Both values must be settled first, since the stored user type is passed to Init. The flag keeps
// later ticks from starting the service again.
void TimeHelper::StartCashRewardIfDue() {
    if (cashRewardStarted || getUserType || needGetChannel || !IsFairmoonUser()) return;
    cashRewardStarted = true;
    CompanySDKInterfacesFairmoon::Init(GameData::GetInstance().GetInt(USER_TYPE_KEY, USER_TYPE_NEVER_STORED));
}

}  // namespace rebound
