#include "engine/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox Letterbox::Fit(Vec2 windowSize, Vec2 canvas) {
    Letterbox box;
    box.canvasSize = canvas;
    if (windowSize.x <= 0.0f || windowSize.y <= 0.0f || canvas.x <= 0.0f || canvas.y <= 0.0f) return box;
    box.scale = std::min(windowSize.x / canvas.x, windowSize.y / canvas.y);
    // Whole-pixel bars keep the canvas's pixel grid aligned with the window's.
    box.offset = {std::round((windowSize.x - canvas.x * box.scale) * 0.5f),
                  std::round((windowSize.y - canvas.y * box.scale) * 0.5f)};
    return box;
}

}  // namespace engine
