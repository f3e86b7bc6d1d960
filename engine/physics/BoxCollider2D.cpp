/*
 * Builds a four-point polygon around the rect's centre plus the offset, sized by the set size or
 * else by the node's current one.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/core/Node.h"

namespace engine {

Vec2 BoxCollider2D::Size() const {
    return mSize ? *mSize : GetNode().Transform().Size();
}

void BoxCollider2D::SetSize(Vec2 size) {
    if (mSize == size) return;
    mSize = size;
    Refresh();
}

ColliderShape BoxCollider2D::LocalShape() const {
    const Vec2 center = RectCenter() + Offset();
    const Vec2 half = Size() * 0.5f;
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Polygon;
    shape.pointCount = 4;
    // Centre (1, 0) and size (4, 2) give (-1, -1), (3, -1), (3, 1) and (-1, 1).
    shape.points = {center + Vec2{-half.x, -half.y}, center + Vec2{half.x, -half.y},
                    center + Vec2{half.x, half.y}, center + Vec2{-half.x, half.y}};
    return shape;
}

}  // namespace engine
