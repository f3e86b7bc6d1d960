#pragma once

#include <span>
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

/// A convex polygon of 3 to 8 points in local units, relative to the pivot (plus the offset); scaled and
/// rotated with the node; the rect's corners until points are set. Triangle bricks use it.
class PolygonCollider2D final : public Collider2D {
public:
    const std::vector<Vec2>& Points() const { return mPoints; }
    /// Throws std::logic_error for fewer than 3 or more than 8 points. A degenerate outline logs an error
    /// and leaves the collider without a fixture.
    void SetPoints(std::span<const Vec2> points);

    ColliderShape LocalShape() const override;

private:
    std::vector<Vec2> mPoints;
};

}  // namespace engine
