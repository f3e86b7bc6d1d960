/*
 * Decides once per installation whether the player is new, then reports activity at start and
 * keeps reporting from an endless routine on this component. The new-user mark and the time of the
 * last report live in GameData, and the loop compares that time with the device clock.
 */
#include "services/CompanySDK.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/routine/ComponentRoutines.h"
#include "services/CompanySDKInterfaces.h"
#include "services/GameData.h"

namespace rebound {

CompanySDK* CompanySDK::Instance() {
    if (sInstance) return sInstance;
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    sInstance = &scene->Root().CreateChild(NODE_NAME).AddComponent<CompanySDK>();
    return sInstance;
}

void CompanySDK::ResetForTests() {
    sInstance = nullptr;
}

CompanySDK::~CompanySDK() {
    if (sInstance == this) sInstance = nullptr;
}

void CompanySDK::Init(bool isOldUserWithoutCompanySDK) {
    IsOldUserWithoutCompanySDK = isOldUserWithoutCompanySDK;
    // Must follow the assignment above, which it reads, and precede the upload, which sends
    // IsNewUser.
    InitIsNewUser();
    Upload19Statistics();
    engine::StartRoutine(*this, Upload19ProtocolLoop());
}

void CompanySDK::InitIsNewUser() {
    GameData& data = GameData::GetInstance();
    // A missing key counts as 1, a first run. Writing 0 below makes later starts read as not new.
    const int stored = data.GetInt(IS_NEW_USER_KEY, 1);
    IsNewUser = stored == 1;
    if (stored == 1) {
        if (IsOldUserWithoutCompanySDK) IsNewUser = false;
        data.SetInt(IS_NEW_USER_KEY, 0);
    }
}

void CompanySDK::Upload19Statistics() {
    CompanySDKInterfaces::Statistics::Upload19Statistics(IsNewUser, Channel);
    GameData::GetInstance().SetInt(LAST_UPLOAD_19_KEY, static_cast<int>(getTimestamp() / 1000));
}

engine::Routine CompanySDK::Upload19ProtocolLoop() {
    co_await engine::WaitSeconds{16.0f};
    while (true) {
        const std::int64_t last = GameData::GetInstance().GetInt(LAST_UPLOAD_19_KEY, 0);
        // The comparison is strict: 28800 seconds after the last report nothing is sent, at 28801
        // it is.
        if (getTimestamp() / 1000 - last > REPORT_INTERVAL_SECONDS) Upload19Statistics();
        co_await engine::WaitSeconds{60.0f};
    }
}

std::int64_t CompanySDK::getTimestamp() {
    return engine::WallClock::NowSeconds() * 1000;
}

}  // namespace rebound
