#pragma once

#include "engine/core/Vec2.h"

namespace engine {

class RectTransform;

/// Maps a node's rectangle space (origin at the rectangle's lower-left corner) into canvas space:
/// the images of the local unit axes and of the local origin.
struct Affine2 {
    Vec2 origin;
    Vec2 axisX{1.0f, 0.0f};
    Vec2 axisY{0.0f, 1.0f};

    constexpr Vec2 Apply(Vec2 p) const { return origin + axisX * p.x + axisY * p.y; }

    /// The mapping of t's rectangle, through every ancestor's position, rotation and scale.
    static Affine2 OfRect(const RectTransform& t);
};

}  // namespace engine
