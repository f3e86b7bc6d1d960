/*
 * Describes a circle around the rect's centre plus the offset, whose radius follows the node's
 * size until one is set.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace engine {

float CircleCollider2D::Radius() const {
    if (mRadius) return *mRadius;
    const Vec2 size = GetNode().Transform().Size();
    // A 6 by 4 rect gives radius 2, so the circle touches the longer sides.
    return std::min(size.x, size.y) * 0.5f;
}

void CircleCollider2D::SetRadius(float radius) {
    if (mRadius == radius) return;
    mRadius = radius;
    Refresh();
}

ColliderShape CircleCollider2D::LocalShape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Circle;
    shape.center = RectCenter() + Offset();
    shape.radius = Radius();
    return shape;
}

}  // namespace engine
