/*
 * Picks how the game runs from the launch options and turns the outcome into the process exit
 * code. RunGame settles --now first, then takes the first way that applies: a UI script, a
 * headless run, and otherwise the browser runner or a window, with a headless run and a picture
 * when there is no display. Each way builds its own GameMain from GameSettings and hands the root
 * or its loop to a runner, so the root has to outlive that run.
 */
#include "app/GameRunner.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>

#include "app/DeviceAppServices.h"
#include "app/GameMain.h"
#include "app/script/Script.h"
#include "app/script/ScriptDriver.h"
#include "engine/app/GameLoop.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/app/WindowRunner.h"
#ifdef __EMSCRIPTEN__
#include "engine/app/WebRunner.h"
#endif
#include "engine/core/Time.h"
#include "services/GameConfig.h"

namespace rebound {
namespace {

constexpr int DEFAULT_HEADLESS_FRAMES = 180;  // three seconds at 60 frames a second
constexpr const char* FALLBACK_SCREENSHOT = "rebound-screenshot.png";

// The runner answers with text: an empty string is success, anything else is the reason, which
// goes to stderr with exit code 2.
int RunHeadless(engine::GameLoop& loop, const engine::HeadlessOptions& options) {
    if (std::string error = engine::HeadlessRunner::Run(loop, options); !error.empty()) {
        std::fprintf(stderr, "rebound: %s\n", error.c_str());
        return 2;
    }
    return 0;
}

// Reads and parses the whole script before it builds a silent root for the driver. `now` goes to
// the driver, because RunGame returns through here before it would call StartWallClockAt.
int RunScript(const LaunchOptions& options, std::optional<std::int64_t> now) {
    const std::string source = options.script->string();
    std::string text;
    if (source == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        std::ifstream file(source, std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "rebound: cannot read the script %s\n", source.c_str());
            return ScriptDriver::BAD_SCRIPT;
        }
        text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    // Every line is checked before the game starts, so a bad script changes nothing.
    const ParsedScript script = ParseScript(text, source);
    if (!script.error.empty()) {
        std::fprintf(stderr, "rebound: %s\n", script.error.c_str());
        return ScriptDriver::BAD_SCRIPT;
    }
    // The driver works on this root by reference, so the root is declared first and destroyed
    // last.
    GameMain root(GameSettings(options, false), std::make_unique<DeviceAppServices>());
    ScriptDriver driver(root, now, std::cout, std::cerr);
    return driver.Run(script);
}

// The wall clock of a played game starts at `now` and runs on from there.
void StartWallClockAt(std::int64_t now) {
    // Elapsed time comes from the steady clock, so a change of the system time during play does
    // not shift the game's clock. Fractions are cut, not rounded: 2.9 s after the start the source
    // still answers now + 2.
    const auto start = std::chrono::steady_clock::now();
    engine::WallClock::SetSource([now, start] {
        return now +
               std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start)
                   .count();
    });
}

}  // namespace

GameMain::Settings GameSettings(const LaunchOptions& options, bool withSound) {
    GameMain::Settings settings;
    // Either switch is enough, so leaving out the verbose option does not silence a log that the
    // configuration turns on.
    settings.m_ShowLog = options.verbose || GameConfig::Instance().GetBool(GameConfig::SHOW_LOG);
    settings.m_ShowNetWorkFail = GameConfig::Instance().GetBool(GameConfig::SHOW_NETWORK_FAIL);
    settings.withSound = withSound;
    return settings;
}

engine::WindowOptions WindowOptionsOf(const LaunchOptions& options) {
    engine::WindowOptions window;
    window.width = options.windowWidth.value_or(window.width);
    window.height = options.windowHeight.value_or(window.height);
    window.frames = options.frames.value_or(0);
    return window;
}

bool WriteFrameStats(const LaunchOptions& options, const engine::FrameStats& frames) {
    // No file asked for counts as success, so callers can turn the result straight into exit code
    // 0 or 1.
    if (!options.frameStats) return true;
    if (std::string error = frames.WriteJson(*options.frameStats); !error.empty()) {
        std::fprintf(stderr, "rebound: cannot write %s: %s\n", options.frameStats->c_str(), error.c_str());
        return false;
    }
    return true;
}

int RunGame(const AppContext& context) {
    const LaunchOptions& options = context.options;
    std::optional<std::int64_t> now;
    if (options.now) {
        // Checked before anything is built, so a mistyped time ends every way of running with 2,
        // the script's included.
        const auto parsed = ParseWallTime(options.now->string());
        if (!parsed) {
            std::fprintf(
                stderr,
                "rebound: --now must be an ISO 8601 time (2026-12-25T08:00:00Z) or UTC seconds, not \"%s\"\n",
                options.now->c_str());
            return 2;
        }
        now = *parsed;
    }
    if (options.script) return RunScript(options, now);
    if (now) StartWallClockAt(*now);

    if (options.headless) {
        GameMain root(GameSettings(options, false), std::make_unique<DeviceAppServices>());
        return RunHeadless(root.Loop(), {options.frames.value_or(DEFAULT_HEADLESS_FRAMES),
                                         options.screenshot.value_or(std::filesystem::path())});
    }

#ifdef __EMSCRIPTEN__
    // The page runs on after this returns: the runner keeps the application root.
    auto root = std::make_shared<GameMain>(GameSettings(options, true));
    engine::WebRunner::Run(root->Loop(), root, {context.dataDir});
    return 0;
#else
    // Declared outside the block so that it outlives the windowed root. The block's end destroys
    // that root, so the fallback below builds its own with no other one alive.
    engine::WindowResult result;
    {
        GameMain root(GameSettings(options, true), std::make_unique<DeviceAppServices>());
        result = engine::WindowRunner::Run(root.Loop(), WindowOptionsOf(options));
    }
    switch (result.outcome) {
        case engine::WindowResult::Outcome::Closed:
            return WriteFrameStats(options, result.frames) ? 0 : 1;
        case engine::WindowResult::Outcome::Failed:
            std::fprintf(stderr, "rebound: %s\n", result.reason.c_str());
            return 1;
        case engine::WindowResult::Outcome::NoDisplay:
            break;
    }

    std::fprintf(stderr, "rebound: no display (%s); running headless instead\n", result.reason.c_str());
    std::error_code ec;
    // Resolved against the working directory so the closing message can name the full path.
    const std::filesystem::path shot = std::filesystem::absolute(FALLBACK_SCREENSHOT, ec);
    GameMain root(GameSettings(options, false), std::make_unique<DeviceAppServices>());
    const int code = RunHeadless(root.Loop(), {options.frames.value_or(DEFAULT_HEADLESS_FRAMES), shot});
    if (code == 0) std::printf("rebound: wrote %s\n", shot.c_str());
    return code;
#endif
}

}  // namespace rebound
