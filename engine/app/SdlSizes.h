#pragma once

#include "engine/core/Vec2.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

// The window's size in the points its input events use.
Vec2 WindowPoints(SDL_Window* window);
// The renderer's output size in pixels (larger than the points on high-density screens).
Vec2 OutputPixels(SDL_Renderer* renderer);

}  // namespace engine
