/*
 * Fetches remote test values and serves them by key. Init keeps the list of defaults and starts a
 * delayed Fetch; the answer comes back as a message to the node's target and reaches
 * OnFetchFinish, which on success copies the values into GameData. The defaults list decides which
 * keys are copied and which may be read.
 */
#include "services/ABTestManager.h"

#include <stdexcept>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/native/MessageTarget.h"
#include "engine/routine/ComponentRoutines.h"
#include "services/CompanySDKInterfaces.h"
#include "services/GameData.h"

namespace rebound {

ABTestManager* ABTestManager::Instance() {
    if (sInstance) return sInstance;
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    engine::Node& node = scene->Root().CreateChild(NODE_NAME);
    sInstance = &node.AddComponent<ABTestManager>();
    // Fetch passes the same node and method names to the SDK, so they must match this target.
    node.AddComponent<engine::MessageTarget>().On(
        ANSWER_METHOD, [manager = sInstance](const std::string& status) { manager->OnFetchFinish(status); });
    return sInstance;
}

void ABTestManager::ResetForTests() {
    sInstance = nullptr;
}

ABTestManager::~ABTestManager() {
    // After ResetForTests a newer instance may exist, which the end of an older component must not
    // clear.
    if (sInstance == this) sInstance = nullptr;
}

void ABTestManager::Init(int Cid, int IDForProtocol19, std::vector<int> sids, Defaults defaultValues,
                         std::function<void(bool)> onFetchFinishAction) {
    OnFetchFinishAction = std::move(onFetchFinishAction);
    CompanySDKInterfaces::ABTest::Init(Cid, IDForProtocol19);
    Sids = std::move(sids);
    defaults = std::move(defaultValues);
    engine::StartRoutine(*this, FetchLater());
}

engine::Routine ABTestManager::FetchLater() {
    co_await engine::WaitSeconds{FETCH_DELAY_SECONDS};
    Fetch(OnFetchFinishAction);
}

void ABTestManager::Fetch(std::function<void(bool)> onFetchFinishAction) {
    OnFetchFinishAction = std::move(onFetchFinishAction);
    const int userType = CompanySDKInterfaces::BuySDK::GetUserType();
    const std::string channel = CompanySDKInterfaces::BuySDK::GetChannel();
    CompanySDKInterfaces::ABTest::Fectch(NODE_NAME, ANSWER_METHOD, Sids, userType, channel);
    GameData::GetInstance().SetInt(LAST_FETCH_TIME_KEY, static_cast<int>(engine::WallClock::NowSeconds()));
}

void ABTestManager::OnFetchFinish(const std::string& status) {
    const bool success = status == "1";
    // Values are stored before the callback runs, so it already reads the new ones. A status other
    // than 1 leaves the store as it was.
    if (success) UpdateLocalValue();
    if (OnFetchFinishAction) OnFetchFinishAction(success);
}

void ABTestManager::UpdateLocalValue() {
    GameData& data = GameData::GetInstance();
    for (const auto& [key, value] : defaults) {
        const std::string stored = LOCAL_DATA_PREFIX + key;
        if (CompanySDKInterfaces::ABTest::ContainsKey(key)) {
            data.SetString(stored, CompanySDKInterfaces::ABTest::GetStringCfgValue(key));
        } else if (data.HasKey(stored)) {
            // A key that is no longer delivered loses its stored value, so reads fall back to the
            // default.
            data.DeleteKey(stored);
        }
    }
}

// Needs Init first: until then defaults is empty and any key throws. Before the answer arrives, it
// gives the value stored by an earlier run.
std::string ABTestManager::GetStringValue(const std::string& key) const {
    for (const auto& [name, value] : defaults) {
        if (name == key) return GameData::GetInstance().GetString(LOCAL_DATA_PREFIX + key, value);
    }
    throw std::logic_error("ABTestManager has no default for " + key);
}

}  // namespace rebound
