#pragma once

#include <cstdint>
#include <string>

namespace rebound {

/// A UTC date and time.
struct UtcDateTime {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool SameDate(const UtcDateTime& other) const {
        return year == other.year && month == other.month && day == other.day;
    }
};

/// The game's clock: the time server's answer plus the real time elapsed since it came, else the device's
/// UTC clock. The request runs off the main thread; its answer is taken on the main thread by Update (and
/// by any read of the time), so the first frames run on the device clock until it has come.
class TimeUtil {
public:
    TimeUtil() = delete;

    /// Path and query of the time endpoint.
    static constexpr const char* TIME_PATH = "/adv_time/time/getCurrentTime?cid=&aid=&country=&timezone=";
    /// The longest the answer may take.
    static constexpr int LIMIT_MILLISECONDS = 3000;

    /// Seconds since 1970 UTC according to the server when it answered; 0 while there is none.
    static inline std::int64_t serverTimeStamp = 0;
    /// Real seconds since start-up when the answer came.
    static inline double lastRequestTime = 0.0;

    /// Asks the configured time server once; without one the device clock is used from now on. With
    /// showNetWorkFail a failure is logged as "RequestServerTime: " and the reason.
    static void RequestServerTime(bool showNetWorkFail);
    /// Takes the answer once it has come (main thread, once per frame). True once the request has
    /// settled, either way.
    static bool Update();
    /// Blocks until the request has settled (at most about the limit); for commands.
    static void WaitForAnswer();

    static std::int64_t GetNowTimeStamp();
    static UtcDateTime TimeStamp2DateTime(std::int64_t unixTimeStamp);
    /// "server" while the clock follows the time server, else "device".
    static const char* Source();

    /// No answer, no request; for tests.
    static void ResetForTests();
};

}  // namespace rebound
