/*
 * Starts the device services in three separate steps: the SDK interfaces, the adverts, then server
 * time with the TimeHelper component. Settings come from GameConfig, and a singleton or scene that
 * is absent is skipped without an error.
 */
#include "services/ServiceStartup.h"

#include "engine/core/Scene.h"
#include "services/AdsManager.h"
#include "services/CompanySDK.h"
#include "services/CompanySDKID.h"
#include "services/CompanySDKInterfaces.h"
#include "services/CompanySDKInterfacesFairmoon.h"
#include "services/FairmoonSDK.h"
#include "services/GameConfig.h"
#include "services/TimeHelper.h"
#include "services/TimeUtil.h"

namespace rebound {

// The callback is assigned in this step because TimeHelper's Awake, reached through
// StartTimeServices, can already start the cash-reward service.
void ServiceStartup::StartMakerSDK() {
    // The cash-reward service, once TimeHelper starts it, has the game's front ask for the balances.
    CompanySDKInterfacesFairmoon::onInit = [] {
        if (FairmoonSDK* sdk = FairmoonSDK::Instance()) sdk->Init();
    };
    const engine::Config& config = GameConfig::Instance();
    CompanySDKInterfaces::Statistics::Init("");
    CompanySDKInterfaces::BuySDK::Init(CompanySDKID::IDForProtocol45, CompanySDKID::CidString,
                                       config.GetString(GameConfig::PRODUCT_KEY),
                                       config.GetString(GameConfig::ACCESS_KEY), false);
    if (CompanySDK* sdk = CompanySDK::Instance()) sdk->Init(false);
}

void ServiceStartup::StartAdverts() {
    if (AdsManager* ads = AdsManager::instance()) ads->Init();
}

void ServiceStartup::StartTimeServices(bool showNetWorkFail) {
    TimeUtil::RequestServerTime(showNetWorkFail);
    // Without a scene no TimeHelper polls for the answer each frame, so it waits for the next read
    // of the time.
    if (engine::Scene* scene = engine::Scene::Current()) {
        scene->Root().CreateChild("TimeHelper").AddComponent<TimeHelper>();
    }
}

}  // namespace rebound
