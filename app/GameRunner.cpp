#include "app/GameRunner.h"

#include <cstdio>
#include <filesystem>

#include "app/DemoScene.h"
#include "engine/app/GameLoop.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/app/WindowRunner.h"
#include "engine/core/Scene.h"

namespace rebound {
namespace {

constexpr int DEFAULT_HEADLESS_FRAMES = 180;  // three seconds at 60 frames a second
constexpr const char* FALLBACK_SCREENSHOT = "rebound-screenshot.png";

int RunHeadless(engine::GameLoop& loop, const engine::HeadlessOptions& options) {
    if (std::string error = engine::HeadlessRunner::Run(loop, options); !error.empty()) {
        std::fprintf(stderr, "rebound: %s\n", error.c_str());
        return 2;
    }
    return 0;
}

}  // namespace

int RunGame(const AppContext& context) {
    const LaunchOptions& options = context.options;
    engine::Scene scene;
    engine::Scene::SetCurrent(&scene);
    engine::GameLoop loop(scene);
    DemoScene::Build(scene.Root());

    if (options.headless) {
        return RunHeadless(loop, {options.frames.value_or(DEFAULT_HEADLESS_FRAMES),
                                  options.screenshot.value_or(std::filesystem::path())});
    }

    engine::WindowOptions window;
    window.frames = options.frames.value_or(0);
    const engine::WindowResult result = engine::WindowRunner::Run(loop, window);
    switch (result.outcome) {
        case engine::WindowResult::Outcome::Closed:
            return 0;
        case engine::WindowResult::Outcome::Failed:
            std::fprintf(stderr, "rebound: %s\n", result.reason.c_str());
            return 1;
        case engine::WindowResult::Outcome::NoDisplay:
            break;
    }

    std::fprintf(stderr, "rebound: no display (%s); running headless instead\n", result.reason.c_str());
    std::error_code ec;
    const std::filesystem::path shot = std::filesystem::absolute(FALLBACK_SCREENSHOT, ec);
    const int code = RunHeadless(loop, {options.frames.value_or(DEFAULT_HEADLESS_FRAMES), shot});
    if (code == 0) std::printf("rebound: wrote %s\n", shot.c_str());
    return code;
}

}  // namespace rebound
