#pragma once

#include <string_view>

namespace rebound {

/// The process-wide services the application root brings up at start-up, in its order, behind one
/// interface. This base is the least that works: nothing is reported, no advert shows, the A/B group
/// and the analytics stay unset, and the device clock is taken as correct at once.
class AppServices {
public:
    virtual ~AppServices() = default;

    /// The SDK bridge and its statistics channel.
    virtual void InitSdk() {}
    /// The install-attribution service's developer key.
    virtual void SetAttributionKey(std::string_view /*key*/) {}
    /// Runs a second after start-up (the root schedules it).
    virtual void InitAdverts() {}
    virtual void InitAbGroup() {}
    virtual void InitAnalytics() {}
    /// Asks the time server for the current time without blocking: the answer (or the time limit) is
    /// applied on the main thread by PollServerTime.
    virtual void RequestServerTime(bool /*showNetworkFail*/) {}
    /// Called once per frame on the main thread; true once the server time is settled (answered, failed or
    /// timed out), from then on for good.
    virtual bool PollServerTime() { return true; }
    /// Counts the calendar days on which the game was started; runs once the server time is settled.
    virtual void UpdateGameDay() {}
    /// The application goes to the background and comes back.
    virtual void OnAppPause() {}
    virtual void OnAppResume() {}
};

}  // namespace rebound
