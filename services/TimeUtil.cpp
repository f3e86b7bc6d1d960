/*
 * Holds one time request and turns its answer into a running clock. RequestServerTime starts the
 * task, and Update polls it, directly or through GetNowTimeStamp, until it settles. A usable
 * answer sets serverTimeStamp and lastRequestTime together; a failure leaves both as they were.
 * While serverTimeStamp is 0, the device clock is read.
 */
#include "services/TimeUtil.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <variant>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/HttpGet.h"
#include "services/GameConfig.h"
#include "services/ServerTimeResp.h"

namespace rebound {
namespace {

struct Request {
    // Kept after its answer: a thread stuck in a connect that was given up on ends in its own time,
    // and the frame must not wait for it.
    std::unique_ptr<engine::HttpGetTask> task;
    bool showNetWorkFail = false;
    bool settled = false;
};

Request& Current() {
    static Request request;
    return request;
}

void Fail(const std::string& reason) {
    if (Current().showNetWorkFail) engine::Log::Error("RequestServerTime: {}", reason);
}

void TakeAnswer(const engine::HttpGetResult& result) {
    if (!result.ok) return Fail(result.error);
    const auto parsed = ServerTimeResp::ParseCurrentTime(result.body);
    if (const auto* reason = std::get_if<std::string>(&parsed)) return Fail(*reason);
    // The answer may have waited for a poll. Taking that wait off dates it to its arrival: polled
    // at 10.0 s, 0.5 s late, it gives a lastRequestTime of 9.5.
    const std::chrono::duration<double> since = std::chrono::steady_clock::now() - result.at;
    TimeUtil::serverTimeStamp = std::get<std::int64_t>(parsed) / 1000;
    TimeUtil::lastRequestTime = engine::Time::RealTimeSinceStartup() - since.count();
    engine::Log::Info("serverTimeStamp: {}", TimeUtil::serverTimeStamp);
}

}  // namespace

void TimeUtil::RequestServerTime(bool showNetWorkFail) {
    Request& request = Current();
    request.showNetWorkFail = showNetWorkFail;
    request.settled = false;
    const engine::Config& config = GameConfig::Instance();
    const std::string& server = config.GetString(GameConfig::TIME_SERVER);
    if (server.empty()) {
        request.settled = true;
        return Fail("no time server configured");
    }
    request.task = std::make_unique<engine::HttpGetTask>(
        engine::HttpGetRequest{server, TIME_PATH, config.GetString(GameConfig::TIME_SERVER_CA),
                               std::chrono::milliseconds(LIMIT_MILLISECONDS)});
}

bool TimeUtil::Update() {
    Request& request = Current();
    // A settled request is not polled again, so its answer is taken once; before any request this
    // returns false.
    if (request.settled || !request.task) return request.settled;
    const auto result = request.task->Poll();
    if (!result) return false;
    request.settled = true;
    TakeAnswer(*result);
    return true;
}

void TimeUtil::WaitForAnswer() {
    Request& request = Current();
    if (request.settled || !request.task) return;
    request.task->Wait();
    // Wait alone changes no clock value; this call takes the answer.
    Update();
}

std::int64_t TimeUtil::GetNowTimeStamp() {
    Update();
    if (serverTimeStamp != 0) {
        // With a stamp of 1000 taken at 9.5 s, a read at 12.2 s adds 2.7, rounded to 3, and gives
        // 1003.
        return serverTimeStamp + std::llround(engine::Time::RealTimeSinceStartup() - lastRequestTime);
    }
    return engine::WallClock::NowSeconds();
}

UtcDateTime TimeUtil::TimeStamp2DateTime(std::int64_t unixTimeStamp) {
    using namespace std::chrono;
    const sys_seconds at{seconds(unixTimeStamp)};
    // floor goes down for times before 1970 too: -1 falls on 1969-12-31 and leaves 23:59:59, where
    // truncation would give 1970-01-01 and a negative time.
    const sys_days day = floor<days>(at);
    const year_month_day date{day};
    const hh_mm_ss time{at - day};
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(time.hours().count()),
            static_cast<int>(time.minutes().count()),
            static_cast<int>(time.seconds().count())};
}

const char* TimeUtil::Source() {
    return serverTimeStamp != 0 ? "server" : "device";
}

void TimeUtil::ResetForTests() {
    Current() = Request{};
    serverTimeStamp = 0;
    lastRequestTime = 0.0;
}

}  // namespace rebound
