#include "engine/app/WindowRunner.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string_view>

#include "engine/app/FrameStats.h"
#include "engine/app/GameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/SdlEventPump.h"
#include "engine/render/Canvas.h"
#include "engine/render/SdlRenderer.h"

namespace engine {
namespace {

// A frame after a stall (a debugger, a dragged window) counts as at most this long.
constexpr float MAX_FRAME_SECONDS = 0.25f;

bool EnvSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// SDL's own drivers that show nothing: running a window on them would spin forever unseen.
bool InvisibleDriver(std::string_view driver) {
    return driver == "dummy" || driver == "offscreen";
}

Vec2 WindowPoints(SDL_Window* window) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 OutputPixels(SDL_Renderer* renderer) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// Takes the loop's draw back however the run ends; it refers to this run's renderer.
class DrawGuard {
public:
    explicit DrawGuard(GameLoop& loop) : mLoop(loop) {}
    ~DrawGuard() { mLoop.SetDraw({}); }
    DrawGuard(const DrawGuard&) = delete;
    DrawGuard& operator=(const DrawGuard&) = delete;

private:
    GameLoop& mLoop;
};

class SdlVideo {
public:
    SdlVideo() : mOk(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {}
    ~SdlVideo() {
        if (mRenderer) SDL_DestroyRenderer(mRenderer);
        if (mWindow) SDL_DestroyWindow(mWindow);
        if (mOk) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // The last subsystem out also releases what SDL keeps for the whole process (its D-Bus link).
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    bool mOk;
    SDL_Window* mWindow = nullptr;
    SDL_Renderer* mRenderer = nullptr;
};

}  // namespace

WindowResult WindowRunner::Run(GameLoop& loop, const WindowOptions& options) {
    using Outcome = WindowResult::Outcome;
#if defined(__linux__) && !defined(__ANDROID__)
    if (!EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY")) {
        return {Outcome::NoDisplay, "neither DISPLAY nor WAYLAND_DISPLAY is set"};
    }
#endif
    SdlVideo video;
    if (!video.mOk) return {Outcome::NoDisplay, std::string("SDL video: ") + SDL_GetError()};
    if (const char* driver = SDL_GetCurrentVideoDriver(); !driver || InvisibleDriver(driver)) {
        return {Outcome::NoDisplay, std::string("the SDL video driver is ") + (driver ? driver : "none")};
    }
    video.mWindow = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height, SDL_WINDOW_RESIZABLE);
    if (!video.mWindow) return {Outcome::Failed, std::string("cannot open a window: ") + SDL_GetError()};
    video.mRenderer =
        SDL_CreateRenderer(video.mWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!video.mRenderer) video.mRenderer = SDL_CreateRenderer(video.mWindow, -1, SDL_RENDERER_SOFTWARE);
    if (!video.mRenderer)
        return {Outcome::Failed, std::string("cannot create a renderer: ") + SDL_GetError()};
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(video.mRenderer, &info);
    const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;

    SdlRenderer renderer(video.mRenderer);
    SdlEventPump pump;
    DrawGuard guard(loop);
    DrawListBuilder drawList;
    loop.SetDraw([&] {
        renderer.Draw(drawList.Build(loop.GetScene().Root()),
                      Letterbox::Fit(OutputPixels(video.mRenderer), Canvas::REFERENCE_SIZE));
        SDL_RenderPresent(video.mRenderer);
    });

    using Clock = std::chrono::steady_clock;
    WindowResult result{Outcome::Closed, {}, {}};
    FrameStats& stats = result.frames;
    if (options.frames > 0) stats.Reserve(static_cast<std::size_t>(options.frames));
    auto last = Clock::now();
    for (int frame = 0; options.frames == 0 || frame < options.frames; ++frame) {
        if (!pump.Pump(loop.Input(), Letterbox::Fit(WindowPoints(video.mWindow), Canvas::REFERENCE_SIZE)))
            break;
        const auto now = Clock::now();
        const double seconds = std::chrono::duration<double>(now - last).count();
        if (frame > 0) stats.Add(seconds);
        const float delta = std::min(static_cast<float>(seconds), MAX_FRAME_SECONDS);
        last = now;
        loop.RunFrame(delta);
        if (!vsync) {
            // Without vsync the loop would spin a core; hold it near 60 frames a second instead.
            const float spent = std::chrono::duration<float>(Clock::now() - now).count();
            if (spent < Time::FIXED_DELTA_TIME)
                SDL_Delay(static_cast<Uint32>((Time::FIXED_DELTA_TIME - spent) * 1000.0f));
        }
    }
    stats.Add(std::chrono::duration<double>(Clock::now() - last).count());
    return result;
}

}  // namespace engine
