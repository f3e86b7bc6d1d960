/*
 * Wraps SDL's two size queries as Vec2; the starting zeros keep the result defined if SDL writes
 * nothing.
 */
#include "engine/app/SdlSizes.h"

#include <SDL.h>

namespace engine {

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

}  // namespace engine
