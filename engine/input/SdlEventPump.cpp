/*
 * Empties SDL's event queue into the InputQueue, turning window points into canvas points through
 * the letterbox. The pressed flag outlives a call, so a press in one frame pairs with a release in
 * a later one, and motion is queued as a drag just between the two.
 */
#include "engine/input/SdlEventPump.h"

#include <SDL.h>

namespace engine {
namespace {

Vec2 Point(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

// A desktop window that is minimised or loses the focus counts as the app going to the background; the
// dispatcher passes on only the first of a pause that arrives twice (minimising also takes the focus).
void PumpWindowEvent(Uint8 windowEvent, InputQueue& queue) {
    switch (windowEvent) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            queue.PushAppPause();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // Restoring a window may bring both events; the dispatcher ignores a resume that
            // follows no pause.
            queue.PushAppResume();
            break;
        default:
            break;
    }
}

}  // namespace

bool SdlEventPump::Pump(InputQueue& queue, const Letterbox& letterbox) {
    bool running = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                // The loop goes on, so events behind the quit are still queued before false is
                // returned.
                running = false;
                break;
            case SDL_MOUSEBUTTONDOWN:
                // A second press while one is held is dropped, so presses and releases enter the
                // queue in turn.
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
            case SDL_MOUSEWHEEL: {
                int x = 0;
                int y = 0;
                // This is the position SDL knows at this moment, which may be newer than the wheel
                // event itself.
                SDL_GetMouseState(&x, &y);
                // The precise fields keep fractions of a notch, as a touchpad sends, which the
                // integer fields would lose.
                Vec2 delta{event.wheel.preciseX, event.wheel.preciseY};
                // SDL reports flipped scrolling with opposite signs; negating restores them, so
                // (0, -1) becomes (0, 1).
                if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) delta = -delta;
                queue.PushWheel(letterbox.WindowToCanvas(Point(x, y)), delta);
                break;
            }
            case SDL_WINDOWEVENT:
                PumpWindowEvent(event.window.event, queue);
                break;
            // A phone's system tells the app before it leaves the screen and after it is back.
            case SDL_APP_WILLENTERBACKGROUND:
                queue.PushAppPause();
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                queue.PushAppResume();
                break;
            case SDL_KEYDOWN:
                // A held key sends repeats; taking just the first makes a long Escape go back
                // once.
                if (event.key.repeat) break;
                if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
                    queue.PushBack();
                } else if (event.key.keysym.sym >= SDLK_a && event.key.keysym.sym <= SDLK_z) {
                    // The letter key codes are consecutive, so the offset picks the letter: SDLK_c
                    // is 2 past SDLK_a and gives 'c'.
                    queue.PushKey(static_cast<char>('a' + (event.key.keysym.sym - SDLK_a)));
                } else if (event.key.keysym.sym >= SDLK_0 && event.key.keysym.sym <= SDLK_9) {
                    // Digits travel as Key events too, so the key listener also receives '0' to
                    // '9'.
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
