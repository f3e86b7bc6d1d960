/*
 * Registers the level-order experiment and records the player's group in GameData. InitABTest
 * resets the record when VERSION_KEY has not been seen, then passes onFetchFinishAction to the A/B
 * manager as its callback. The first successful fetch stores the group and reports the value;
 * later ones are only logged.
 */
#include "content/ABTestRemoteConfig.h"

#include "engine/core/Log.h"
#include "services/ABTestManager.h"
#include "services/CompanySDKID.h"
#include "services/CompanySDKInterfaces.h"
#include "services/GameData.h"

namespace rebound {
namespace {

std::string CurrentValue() {
    const ABTestManager* manager = ABTestManager::Instance();
    return manager ? manager->GetStringValue(ABTestRemoteConfig::LevelOrderTag)
                   : ABTestRemoteConfig::DEFAULT_VALUE;
}

}  // namespace

void ABTestRemoteConfig::InitABTest() {
    GameData& data = GameData::GetInstance();
    // A changed VERSION_KEY reads as false once and so starts a new record. Clearing SUCCESS_KEY
    // lets the next fetch store a group, and -1 makes GroupValue ignore the old one.
    if (!data.GetBool(VERSION_KEY, false)) {
        data.SetBool(VERSION_KEY, true);
        data.SetBool(SUCCESS_KEY, false);
        data.SetInt(VALUE_KEY, -1);
    }
    if (ABTestManager* manager = ABTestManager::Instance()) {
        manager->Init(CompanySDKID::Cid, CompanySDKID::IDForProtocol19, {EXPERIMENT_ID},
                      {{LevelOrderTag, DEFAULT_VALUE}}, &ABTestRemoteConfig::onFetchFinishAction);
    }
}

void ABTestRemoteConfig::onFetchFinishAction(bool success) {
    if (!success) {
        engine::Log::Info("GetABTest id failed");
        CompanySDKInterfaces::Analytics::DesignEvent("failed_002a");
        return;
    }
    const std::string value = CurrentValue();
    engine::Log::Info("GetABTest id success {}", value);
    GameData& data = GameData::GetInstance();
    // Keeps the player in the recorded group even if the service later returns another value, and
    // sends the value event once per record.
    if (data.GetBool(SUCCESS_KEY, false)) return;
    data.SetInt(VALUE_KEY, GroupValue());
    data.SetBool(SUCCESS_KEY, true);
    CompanySDKInterfaces::Analytics::DesignEvent(value);
}

int ABTestRemoteConfig::GroupValue() {
    const int stored = GameData::GetInstance().GetInt(VALUE_KEY, -1);
    // Group 0 is a valid record, so only negative values count as unset.
    if (stored >= 0) return stored;
    // Computed but not stored here: "002b" gives 1, "002a" gives 0, and without a manager the
    // default also gives 0.
    return CurrentValue() == "002b" ? 1 : 0;
}

}  // namespace rebound
