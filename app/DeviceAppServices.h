#pragma once

#include "services/AppServices.h"

namespace rebound {

/// The application root's services as the game runs them: the statistics bridge and activity report,
/// adverts, the A/B group, analytics, the server-corrected clock with TimeHelper, and the game day.
/// On desktop they talk to the stand-ins registered on the native bridge at start-up.
class DeviceAppServices : public AppServices {
public:
    void InitSdk() override;
    void SetAttributionKey(std::string_view key) override;
    void InitAdverts() override;
    void InitAbGroup() override;
    void InitAnalytics() override;
    void RequestServerTime(bool showNetworkFail) override;
    bool PollServerTime() override;
    void UpdateGameDay() override;
    void OnAppPause() override;
    void OnAppResume() override;
};

}  // namespace rebound
