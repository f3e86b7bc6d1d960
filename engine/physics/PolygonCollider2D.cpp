/*
 * Supplies the polygon outline of a collider in the node's local units, either from the points set
 * by code or, while there are none, from the node's rect.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <stdexcept>

#include "engine/core/Node.h"

namespace engine {

void PolygonCollider2D::SetPoints(std::span<const Vec2> points) {
    if (points.size() < 3 || points.size() > static_cast<std::size_t>(ColliderShape::kMaxPoints)) {
        throw std::logic_error("PolygonCollider2D::SetPoints: " + std::to_string(points.size()) +
                               " points; a polygon has 3 to 8");
    }
    // Reached only with a valid count, so a rejected call keeps the old outline. An empty list
    // never gets here, so the first accepted call ends the rect fallback for good.
    mPoints.assign(points.begin(), points.end());
    Refresh();
}

ColliderShape PolygonCollider2D::LocalShape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Polygon;
    if (mPoints.empty()) {
        const RectTransform& transform = GetNode().Transform();
        const Vec2 low = transform.RectMin() + Offset();
        const Vec2 size = transform.Size();
        shape.pointCount = 4;
        // Counter-clockwise from the low corner: low (-20, -10) and size (40, 20) give (-20, -10),
        // (20, -10), (20, 10), (-20, 10).
        shape.points = {low, low + Vec2{size.x, 0.0f}, low + size, low + Vec2{0.0f, size.y}};
        return shape;
    }
    shape.pointCount = static_cast<int>(mPoints.size());
    for (std::size_t i = 0; i < mPoints.size(); ++i) shape.points[i] = mPoints[i] + Offset();
    return shape;
}

}  // namespace engine
