#include "engine/app/HeadlessRunner.h"

#include <SDL.h>

#include <cstdint>
#include <exception>
#include <optional>

#include "engine/app/GameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Canvas.h"
#include "engine/render/OffscreenTarget.h"

namespace engine {
namespace {

// Puts the real clock and the loop's draw back however the run ends.
class RunGuard {
public:
    explicit RunGuard(GameLoop& loop) : mLoop(loop) {}
    ~RunGuard() {
        mLoop.SetDraw({});
        Time::SetRealClock({});
    }
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;

private:
    GameLoop& mLoop;
};

}  // namespace

std::string HeadlessRunner::Run(GameLoop& loop, const HeadlessOptions& options) {
    // Anything that initialises SDL video later gets the silent dummy driver instead of probing displays.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    // Only the frame that is saved is drawn: rasterising the others in software would cost far more than
    // running them, and nobody sees them.
    std::optional<OffscreenTarget> target;
    if (!options.screenshot.empty()) {
        try {
            target.emplace(static_cast<int>(Canvas::REFERENCE_SIZE.x),
                           static_cast<int>(Canvas::REFERENCE_SIZE.y));
        } catch (const std::exception& e) {
            return e.what();
        }
    }

    RunGuard guard(loop);
    std::uint64_t frame = 0;
    Time::SetRealClock([&frame] { return static_cast<double>(frame) * Time::FIXED_DELTA_TIME; });
    DrawListBuilder drawList;
    for (int i = 0; i < options.frames; ++i) {
        ++frame;
        const bool saved = target && i + 1 == options.frames;
        if (saved) loop.SetDraw([&] { target->Draw(drawList.Build(loop.GetScene().Root())); });
        loop.RunFrame(Time::FIXED_DELTA_TIME);
    }
    if (!target) return {};
    if (std::string error = target->SavePng(options.screenshot); !error.empty()) {
        return "cannot write " + options.screenshot.string() + ": " + error;
    }
    return {};
}

}  // namespace engine
