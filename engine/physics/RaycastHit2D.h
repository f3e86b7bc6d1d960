#pragma once

#include "engine/core/Vec2.h"

namespace engine {

class Collider2D;

/// The nearest hit of a cast, in world (canvas) units.
struct RaycastHit2D {
    /// Where the cast shape touches the collider.
    Vec2 point;
    /// Unit surface normal at the hit, pointing out of the hit collider (against the cast direction).
    Vec2 normal;
    Collider2D* collider = nullptr;
    /// How far the shape travelled from the origin to the hit.
    float distance = 0.0f;
    /// The centre of the cast circle at the hit.
    Vec2 centroid;
};

}  // namespace engine
