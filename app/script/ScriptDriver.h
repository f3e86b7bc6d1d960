#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/script/Script.h"
#include "engine/core/Vec2.h"

namespace engine {
class OffscreenTarget;
}

namespace rebound {

class GameMain;

/// Runs a UI script against the real application on the fake clock: every frame advances exactly 1/60 s,
/// input goes through the platform's queue, and nothing but the script decides what happens. The wall
/// clock starts at `now` (or the system's time) and follows the frames and `clock` lines.
class ScriptDriver {
public:
    /// Exit codes of a script run.
    static constexpr int DONE = 0;
    static constexpr int BAD_SCRIPT = 2;
    static constexpr int EXPECTATION_FAILED = 3;
    /// How long wait-layer and wait-state wait when the line gives no time.
    static constexpr double DEFAULT_TIMEOUT_SECONDS = 10.0;

    ScriptDriver(GameMain& root, std::optional<std::int64_t> now, std::ostream& out, std::ostream& err);
    ~ScriptDriver();
    ScriptDriver(const ScriptDriver&) = delete;
    ScriptDriver& operator=(const ScriptDriver&) = delete;

    /// Runs every line; the exit code.
    int Run(const ParsedScript& script);

private:
    /// An empty string when the line went through, else what failed and the code to exit with.
    struct Outcome {
        int code = DONE;
        std::string message;
    };

    Outcome Perform(const ScriptLine& line);
    Outcome Expectation(const std::string& what) const;
    void Frame();
    void Frames(double seconds);
    /// A point of the script (top-left origin, y down) on the engine's canvas.
    static engine::Vec2 ToCanvas(double x, double y);
    Outcome Click(const std::string& name);
    Outcome Shot(engine::Vec2 target);
    Outcome WaitUntil(const std::function<bool()>& done, double timeout, const std::string& what);
    Outcome Screenshot(const std::string& file);
    Outcome Dump(const std::string& file);
    double Seconds() const;

    GameMain& mRoot;
    std::ostream& mOut;
    std::ostream& mErr;
    std::uint64_t mFrames = 0;
    std::int64_t mWallStart = 0;
    std::int64_t mClockShift = 0;
    std::unique_ptr<engine::OffscreenTarget> mTarget;
};

}  // namespace rebound
