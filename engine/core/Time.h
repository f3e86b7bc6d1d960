#pragma once

#include <cstdint>
#include <functional>

namespace engine {

/// Game time, real time since start-up and the frame delta, advanced by the main loop.
/// Real time comes from a replaceable source so that tests and the headless runner can fake it.
class Time {
public:
    using RealClock = std::function<double()>;

    static constexpr float FIXED_DELTA_TIME = 1.0f / 60.0f;

    /// Seconds of game time since start-up (scaled, stops while paused by a time scale of 0).
    static double GameTime() { return sGameTime; }
    /// Game seconds of the current frame.
    static float DeltaTime() { return sDeltaTime; }
    /// Real seconds of the current frame, whatever the time scale (for UI that moves while the game is
    /// paused).
    static float UnscaledDeltaTime() { return sUnscaledDeltaTime; }
    static float FixedDeltaTime() { return FIXED_DELTA_TIME; }
    static float TimeScale() { return sTimeScale; }
    static void SetTimeScale(float scale) { sTimeScale = scale < 0.0f ? 0.0f : scale; }
    static std::uint64_t FrameCount() { return sFrameCount; }
    /// Real seconds since start-up from the installed clock, whatever the time scale.
    static double RealTimeSinceStartup();

    /// Installs the real-time source (seconds); an empty function restores the steady clock.
    static void SetRealClock(RealClock clock);

    /// Called by the main loop at the start of each frame with the real seconds that passed.
    static void BeginFrame(float realDelta);
    /// Back to the state of a fresh start; for tests.
    static void Reset();

private:
    static inline double sGameTime = 0.0;
    static inline float sDeltaTime = 0.0f;
    static inline float sUnscaledDeltaTime = 0.0f;
    static inline float sTimeScale = 1.0f;
    static inline std::uint64_t sFrameCount = 0;
};

/// Wall clock in whole seconds since 1970-01-01 UTC; replaceable so tests can jump days.
class WallClock {
public:
    using Source = std::function<std::int64_t()>;
    static std::int64_t NowSeconds();
    /// An empty source restores the system clock.
    static void SetSource(Source source);
};

}  // namespace engine
