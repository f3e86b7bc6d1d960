#include "engine/input/SdlEventPump.h"

#include <SDL.h>

namespace engine {
namespace {

Vec2 Point(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace

bool SdlEventPump::Pump(InputQueue& queue, const Letterbox& letterbox) {
    bool running = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                running = false;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button != SDL_BUTTON_LEFT || mPointerDown) break;
                mPointerDown = true;
                queue.PushPointerDown(letterbox.WindowToCanvas(Point(event.button.x, event.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (mPointerDown)
                    queue.PushPointerDrag(letterbox.WindowToCanvas(Point(event.motion.x, event.motion.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button != SDL_BUTTON_LEFT || !mPointerDown) break;
                mPointerDown = false;
                queue.PushPointerUp(letterbox.WindowToCanvas(Point(event.button.x, event.button.y)));
                break;
            case SDL_KEYDOWN:
                if (event.key.repeat) break;
                if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
                    queue.PushBack();
                } else if (event.key.keysym.sym >= SDLK_a && event.key.keysym.sym <= SDLK_z) {
                    queue.PushKey(static_cast<char>('a' + (event.key.keysym.sym - SDLK_a)));
                } else if (event.key.keysym.sym >= SDLK_0 && event.key.keysym.sym <= SDLK_9) {
                    queue.PushKey(static_cast<char>('0' + (event.key.keysym.sym - SDLK_0)));
                }
                break;
            default:
                break;
        }
    }
    return running;
}

}  // namespace engine
