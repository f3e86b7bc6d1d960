/*
 * Turns a collider's outline into a Box2D circle or polygon in physics units. Build scales the
 * local points, rejects polygons without area and fills one of two member shapes; Get returns the
 * kind that the last Build chose.
 */
#include "engine/physics/internal/FixtureShape.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {
namespace {

// Box2D welds points closer than half a slop and needs one point off the line through the others.
bool HasArea(const b2Vec2* points, int count) {
    if (count < 3) return false;
    int far = 0;
    float farDistance = 0.0f;
    for (int i = 1; i < count; ++i) {
        const float d = b2DistanceSquared(points[0], points[i]);
        if (d > farDistance) {
            farDistance = d;
            far = i;
        }
    }
    // Also catches points that all coincide, which keeps axisLength below from being zero.
    if (farDistance <= b2_linearSlop * b2_linearSlop) return false;
    const b2Vec2 axis = points[far] - points[0];
    const float axisLength = axis.Length();
    // Cross product over axis length is the distance from the axis: for (0,0), (4,0), (2,1) it is
    // 4 / 4 = 1.
    for (int i = 1; i < count; ++i) {
        if (std::abs(b2Cross(axis, points[i] - points[0])) / axisLength > b2_linearSlop) return true;
    }
    return false;
}

}  // namespace

bool FixtureShape::Build(const ColliderShape& local, Vec2 lossyScale, float invScale) {
    if (local.kind == ColliderShape::Kind::Circle) {
        mIsCircle = true;
        // Box2D has no ellipses, so the larger axis sets the radius: a scale of (2, -3) gives 3.
        const float scale = std::max(std::abs(lossyScale.x), std::abs(lossyScale.y));
        mCircle.m_radius = local.radius * scale * invScale;
        mCircle.m_p = {local.center.x * lossyScale.x * invScale, local.center.y * lossyScale.y * invScale};
        return mCircle.m_radius > 0.0f;
    }
    mIsCircle = false;
    b2Vec2 points[ColliderShape::kMaxPoints];
    const int count = std::min(local.pointCount, ColliderShape::kMaxPoints);
    for (int i = 0; i < count; ++i) {
        points[i] = {local.points[i].x * lossyScale.x * invScale,
                     local.points[i].y * lossyScale.y * invScale};
    }
    if (!HasArea(points, count)) return false;
    mPolygon.Set(points, count);
    return true;
}

const b2Shape& FixtureShape::Get() const {
    if (mIsCircle) return mCircle;
    return mPolygon;
}

}  // namespace engine::detail
