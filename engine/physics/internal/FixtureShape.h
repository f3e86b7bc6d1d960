#pragma once

#include <box2d/box2d.h>

#include "engine/physics/Collider2D.h"

namespace engine::detail {

/// The Box2D shape of a collider, in physics units in its body's frame.
class FixtureShape {
public:
    /// Scales the local outline by the node's lossy scale and converts it; false for an outline Box2D cannot
    /// use (no area), which Box2D itself would silently turn into a unit box.
    bool Build(const ColliderShape& local, Vec2 lossyScale, float invScale);
    const b2Shape& Get() const;

private:
    bool mIsCircle = true;
    b2CircleShape mCircle;
    b2PolygonShape mPolygon;
};

}  // namespace engine::detail
