#pragma once

namespace rebound {

/// The start-up steps of the device services, in the order the application root runs them.
struct ServiceStartup {
    /// The statistics channel, the install-channel service and the activity report.
    static void StartMakerSDK();
    /// The advert manager (the application root runs it a second after start).
    static void StartAdverts();
    /// Asks the time server (off the main thread) and puts TimeHelper on the node "TimeHelper" under the
    /// scene root: the start statistics, the play-time tick and the cash-reward judgement.
    static void StartTimeServices(bool showNetWorkFail);
};

}  // namespace rebound
