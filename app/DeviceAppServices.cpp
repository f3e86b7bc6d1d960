/*
 * Forwards each application service call to the static function that carries it out and keeps no
 * state of its own, so the order of calls is up to GameMain.
 */
#include "app/DeviceAppServices.h"

#include <string>

#include "content/ABTestRemoteConfig.h"
#include "services/CompanySDKInterfaces.h"
#include "services/ServiceStartup.h"
#include "services/TimeHelper.h"
#include "services/TimeUtil.h"

namespace rebound {

void DeviceAppServices::InitSdk() {
    ServiceStartup::StartMakerSDK();
}

void DeviceAppServices::SetAttributionKey(std::string_view key) {
    CompanySDKInterfaces::Attribution::Init(std::string(key));
}

void DeviceAppServices::InitAdverts() {
    ServiceStartup::StartAdverts();
}

void DeviceAppServices::InitAbGroup() {
    ABTestRemoteConfig::InitABTest();
}

void DeviceAppServices::InitAnalytics() {
    CompanySDKInterfaces::Analytics::Init();
}

void DeviceAppServices::RequestServerTime(bool showNetworkFail) {
    // This only starts the request; the answer is picked up later through PollServerTime.
    ServiceStartup::StartTimeServices(showNetworkFail);
}

bool DeviceAppServices::PollServerTime() {
    // GameMain asks every frame until this is true, then calls UpdateGameDay once.
    return TimeUtil::Update();
}

void DeviceAppServices::UpdateGameDay() {
    TimeHelper::UpdateGameDay();
}

void DeviceAppServices::OnAppPause() {
    TimeHelper::OnAppPause();
}

void DeviceAppServices::OnAppResume() {
    TimeHelper::OnAppResume();
}

}  // namespace rebound
