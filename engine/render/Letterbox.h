#pragma once

#include "engine/core/Vec2.h"

namespace engine {

/// Fits the portrait canvas into a window as large as it goes, centred, with bars on the spare sides.
/// This is the one place where canvas space (y up) meets window space (y down).
struct Letterbox {
    /// Window pixels per canvas unit.
    float scale = 1.0f;
    /// Window position of the canvas's top-left corner.
    Vec2 offset;
    Vec2 canvasSize;

    static Letterbox Fit(Vec2 windowSize, Vec2 canvasSize);

    Vec2 CanvasToWindow(Vec2 canvas) const {
        return {offset.x + canvas.x * scale, offset.y + (canvasSize.y - canvas.y) * scale};
    }
    /// Points in the bars map outside the canvas rectangle; callers decide what that means.
    Vec2 WindowToCanvas(Vec2 window) const {
        return {(window.x - offset.x) / scale, canvasSize.y - (window.y - offset.y) / scale};
    }
};

}  // namespace engine
