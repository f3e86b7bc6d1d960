#include "engine/app/WindowRunner.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string_view>
#include <thread>
#include <utility>

#include "engine/app/FrameStats.h"
#include "engine/app/GameLoop.h"
#include "engine/app/SdlSizes.h"
#include "engine/app/UrlOpener.h"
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

// A GL that rasterises on the CPU (Mesa's llvmpipe and softpipe) runs every draw call through a general
// pipeline and hands each frame over as an image: SDL's own software renderer, blitting into a shared-
// memory window image, draws a full board several times faster there.
bool OnSoftwareGl(SDL_Renderer* renderer) {
    // SDL's GL renderers are "opengl", "opengles2" and "opengles"; their context is current.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
        std::string_view(info.name).rfind("opengl", 0) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    constexpr unsigned int GL_RENDERER_NAME = 0x1F01;  // GL_RENDERER
    const auto* name = reinterpret_cast<const char*>(getString(GL_RENDERER_NAME));
    if (!name) return false;
    const std::string_view rasteriser(name);
    return rasteriser.find("llvmpipe") != std::string_view::npos ||
           rasteriser.find("softpipe") != std::string_view::npos ||
           rasteriser.find("Software Rasterizer") != std::string_view::npos;
}

SDL_Renderer* CreateSoftwareRenderer(SDL_Window* window) {
    // The window image goes straight to the display instead of through a GL texture of its own.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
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

// A player at a window follows links into the desktop's browser and mail program, for the window's run.
class DesktopLinks {
public:
    DesktopLinks() : mPrevious(UrlOpener::SetHandler(UrlOpener::OpenWithDesktop)) {}
    ~DesktopLinks() { UrlOpener::SetHandler(std::move(mPrevious)); }
    DesktopLinks(const DesktopLinks&) = delete;
    DesktopLinks& operator=(const DesktopLinks&) = delete;

private:
    UrlOpener::Handler mPrevious;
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
    if (video.mRenderer && OnSoftwareGl(video.mRenderer)) {
        SDL_DestroyRenderer(video.mRenderer);
        video.mRenderer = nullptr;
    }
    if (!video.mRenderer) video.mRenderer = CreateSoftwareRenderer(video.mWindow);
    if (!video.mRenderer)
        return {Outcome::Failed, std::string("cannot create a renderer: ") + SDL_GetError()};
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(video.mRenderer, &info);
    // SDL's software renderer may report vsync, but its window image is shown without waiting for one.
    const bool vsync =
        (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;

    SdlRenderer renderer(video.mRenderer);
    SdlEventPump pump;
    DesktopLinks links;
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
    // Frames start on a 60 Hz schedule, so that a sleep running long is made up by the next one.
    const auto framePeriod =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(Time::FIXED_DELTA_TIME));
    auto nextFrame = last;
    for (int frame = 0; options.frames == 0 || frame < options.frames; ++frame) {
        if (!pump.Pump(loop.Input(), Letterbox::Fit(WindowPoints(video.mWindow), Canvas::REFERENCE_SIZE)))
            break;
        const auto now = Clock::now();
        const double seconds = std::chrono::duration<double>(now - last).count();
        if (frame > 0) stats.Add(seconds);
        const float delta = std::min(static_cast<float>(seconds), MAX_FRAME_SECONDS);
        last = now;
        loop.RunFrame(delta);
        if (loop.QuitRequested()) break;
        if (!vsync) {
            // Without vsync the loop would spin a core; hold it at 60 frames a second instead. A frame
            // that ran late moves the schedule rather than being caught up by a burst of short ones.
            nextFrame += framePeriod;
            const auto done = Clock::now();
            if (nextFrame <= done) {
                nextFrame = done;
            } else {
                std::this_thread::sleep_until(nextFrame);
            }
        }
    }
    stats.Add(std::chrono::duration<double>(Clock::now() - last).count());
    return result;
}

}  // namespace engine
