/*
 * Keeps game time as a running sum of scaled frame deltas, and reads real and wall time through
 * replaceable functions held in function-local statics. While such a function is empty, the
 * standard library's clock answers instead.
 */
#include "engine/core/Time.h"

#include <chrono>

namespace engine {
namespace {

Time::RealClock& RealClockSlot() {
    static Time::RealClock clock;
    return clock;
}

double SteadySecondsSinceStart() {
    // Set on the first call, so the seconds count from then and not from the launch of the
    // process.
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

WallClock::Source& WallSlot() {
    static WallClock::Source source;
    return source;
}

}  // namespace

double Time::RealTimeSinceStartup() {
    auto& clock = RealClockSlot();
    return clock ? clock() : SteadySecondsSinceStart();
}

void Time::SetRealClock(RealClock clock) {
    RealClockSlot() = std::move(clock);
}

void Time::BeginFrame(float realDelta) {
    sUnscaledDeltaTime = realDelta;
    // At a time scale of 0.5, a real delta of 0.02 s moves game time on by 0.01 s.
    sDeltaTime = realDelta * sTimeScale;
    sGameTime += sDeltaTime;
    ++sFrameCount;
}

// The installed clock sources stay in place.
void Time::Reset() {
    sGameTime = 0.0;
    sDeltaTime = 0.0f;
    sUnscaledDeltaTime = 0.0f;
    sTimeScale = 1.0f;
    sFrameCount = 0;
}

std::int64_t WallClock::NowSeconds() {
    auto& source = WallSlot();
    if (source) return source();
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void WallClock::SetSource(Source source) {
    WallSlot() = std::move(source);
}

}  // namespace engine
