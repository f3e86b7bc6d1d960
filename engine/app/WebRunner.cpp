#include "engine/app/WebRunner.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <exception>

#include "engine/app/GameLoop.h"
#include "engine/app/SdlSizes.h"
#include "engine/app/WebStatistics.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/SdlEventPump.h"
#include "engine/render/Canvas.h"
#include "engine/render/SdlRenderer.h"

namespace engine {
namespace {

// A frame after a stall (a tab in the background, a debugger) counts as at most this long.
constexpr float MAX_FRAME_SECONDS = 0.25f;
// Statistics are written this often while playing; the page flushes written files in batches.
constexpr double STATISTICS_SECONDS = 5.0;

// Everything a frame needs lives here, on the heap: the caller's stack is gone once the frames start.
struct Page {
    GameLoop* loop = nullptr;
    std::shared_ptr<void> owner;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderer> draw;
    SdlEventPump pump;
    WebStatistics statistics;
    double startMs = 0.0;
    double lastMs = 0.0;
    double statisticsMs = 0.0;
    long frames = 0;
};

// Lives as long as the page; static so that nothing about it depends on a stack frame.
std::unique_ptr<Page> gPage;

// The page's hooks (index.html): what went wrong, the first frame on screen, the frames run so far.
EM_JS(void, PageError, (const char* what), {
    if (Module.onGameError) Module.onGameError(UTF8ToString(what));
});
EM_JS(void, PageFirstFrame, (double runnerMs), {
    if (Module.onFirstFrame) Module.onFirstFrame(runnerMs);
});
EM_JS(void, PageFrames, (double frames), { Module.frames = frames; });

void Fail(const char* what) {
    Log::Error("web: {}: {}", what, SDL_GetError());
    PageError(what);
}

void Frame() {
    Page& page = *gPage;
    const double now = emscripten_get_now();
    const float delta = std::min(static_cast<float>((now - page.lastMs) / 1000.0), MAX_FRAME_SECONDS);
    page.lastMs = now;
    // The page has no quit: closing the tab ends it, so the pump's quit answer is not needed here.
    page.pump.Pump(page.loop->Input(), Letterbox::Fit(WindowPoints(page.window), Canvas::REFERENCE_SIZE));
    page.loop->RunFrame(delta);
    ++page.frames;
    if (page.frames == 1) {
        const double firstFrameMs = now - page.startMs;
        page.statistics.Launched(firstFrameMs);
        PageFirstFrame(firstFrameMs);
    }
    if (now - page.statisticsMs >= STATISTICS_SECONDS * 1000.0) {
        page.statisticsMs = now;
        page.statistics.Played(page.frames);
    }
    PageFrames(static_cast<double>(page.frames));
}

}  // namespace

void WebRunner::Run(GameLoop& loop, std::shared_ptr<void> owner, const WebOptions& options) {
    auto page = std::make_unique<Page>();
    page->loop = &loop;
    page->owner = std::move(owner);
    page->startMs = page->lastMs = page->statisticsMs = emscripten_get_now();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail("SDL video");
    // The page's style sizes the canvas to fit at 9:16; a resizable window follows that size.
    const Vec2 size = Canvas::REFERENCE_SIZE * 0.5f;
    page->window = SDL_CreateWindow("Rebound", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                    static_cast<int>(size.x), static_cast<int>(size.y),
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!page->window) return Fail("cannot create the canvas window");
    page->renderer = SDL_CreateRenderer(page->window, -1, SDL_RENDERER_ACCELERATED);
    if (!page->renderer) return Fail("cannot create a renderer");
    page->draw = std::make_unique<SdlRenderer>(page->renderer);
    try {
        page->statistics.Open(options.dataDir / "web-statistics.db");
    } catch (const std::exception& e) {
        // A page without storage (a private window that refuses it) still plays.
        Log::Warning("web: statistics are not kept: {}", e.what());
    }
    Page* raw = page.get();
    loop.SetDraw([raw] {
        raw->draw->Draw(BuildDrawList(raw->loop->GetScene().Root()),
                        Letterbox::Fit(OutputPixels(raw->renderer), Canvas::REFERENCE_SIZE));
        SDL_RenderPresent(raw->renderer);
    });
    gPage = std::move(page);
    // Frames follow the browser's animation frames; returning now lets main end without ending the page.
    emscripten_set_main_loop(Frame, 0, 0);
}

}  // namespace engine
