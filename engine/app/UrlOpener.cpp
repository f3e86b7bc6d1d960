/*
 * Sends each opened address through one process-wide handler, which starts out empty, so addresses
 * are just logged until SetHandler installs one.
 */
#include "engine/app/UrlOpener.h"

#include <SDL.h>

#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

UrlOpener::Handler& Current() {
    static UrlOpener::Handler handler;
    return handler;
}

}  // namespace

void UrlOpener::Open(std::string_view url) {
    if (Current()) {
        Current()(url);
        return;
    }
    Log::Info("UrlOpener open {}", url);
}

UrlOpener::Handler UrlOpener::SetHandler(Handler handler) {
    return std::exchange(Current(), std::move(handler));
}

void UrlOpener::OpenWithDesktop(std::string_view url) {
    // SDL takes a null-terminated string, which a string_view does not guarantee.
    const std::string text(url);
    if (SDL_OpenURL(text.c_str()) != 0) Log::Warning("UrlOpener cannot open {}: {}", url, SDL_GetError());
}

}  // namespace engine
