#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/physics/Collider2D.h"
#include "engine/physics/internal/Units.h"
#include "engine/physics/internal/WorldCore.h"

namespace engine::detail {
namespace {

// Whether the segment from origin along direction for length passes through the box: a cheap test that spares
// the shape cast for fixtures beside a long path.
bool SegmentMeetsBox(b2Vec2 origin, b2Vec2 direction, float length, const b2AABB& box) {
    float enter = 0.0f;
    float leave = length;
    const float starts[2] = {origin.x, origin.y};
    const float steps[2] = {direction.x, direction.y};
    const float lows[2] = {box.lowerBound.x, box.lowerBound.y};
    const float highs[2] = {box.upperBound.x, box.upperBound.y};
    for (int axis = 0; axis < 2; ++axis) {
        if (std::abs(steps[axis]) < 1e-9f) {
            if (starts[axis] < lows[axis] || starts[axis] > highs[axis]) return false;
            continue;
        }
        float near = (lows[axis] - starts[axis]) / steps[axis];
        float far = (highs[axis] - starts[axis]) / steps[axis];
        if (near > far) std::swap(near, far);
        enter = std::max(enter, near);
        leave = std::min(leave, far);
        if (enter > leave) return false;
    }
    return true;
}

// An unlimited cast still needs an end; Box2D's precision is spent per candidate below, not on this length.
constexpr float kLongestCast = 1.0e5f;

class CastQuery final : public b2QueryCallback {
public:
    CastQuery(const b2CircleShape& circle, b2Vec2 origin, b2Vec2 direction, float length,
              std::uint32_t layerMask, TriggerQuery triggers)
        : mCircle(circle),
          mOrigin(origin),
          mDirection(direction),
          mLength(length),
          mLayerMask(layerMask),
          mTriggers(triggers) {}

    bool ReportFixture(b2Fixture* fixture) override {
        Collider2D* collider = ContactRouter::ColliderOf(fixture);
        if (!collider || ((mLayerMask >> collider->Layer()) & 1u) == 0) return true;
        if (fixture->IsSensor() && mTriggers == TriggerQuery::Ignore) return true;
        // The cast cannot meet the fixture beyond its farthest corner, so each candidate is cast only that
        // far: the hit fraction then keeps its precision however long the whole cast is.
        const b2AABB& box = fixture->GetAABB(0);
        b2AABB reach;
        const b2Vec2 margin(mCircle.m_radius + b2_linearSlop, mCircle.m_radius + b2_linearSlop);
        reach.lowerBound = box.lowerBound - margin;
        reach.upperBound = box.upperBound + margin;
        if (!SegmentMeetsBox(mOrigin, mDirection, mLength, reach)) return true;
        const float reachX =
            std::max(std::abs(box.lowerBound.x - mOrigin.x), std::abs(box.upperBound.x - mOrigin.x));
        const float reachY =
            std::max(std::abs(box.lowerBound.y - mOrigin.y), std::abs(box.upperBound.y - mOrigin.y));
        const float length =
            std::min(mLength, std::sqrt(reachX * reachX + reachY * reachY) + 2.0f * mCircle.m_radius);
        b2ShapeCastInput input;
        input.proxyA.Set(fixture->GetShape(), 0);
        input.proxyB.Set(&mCircle, 0);
        // Box2D stops the cast a polygon skin short of the summed radii. Against a polygon that leaves the
        // circle touching the outline (the skin lies outside it); against a circle the cast is widened by the
        // skin to land exactly.
        const bool polygon = fixture->GetShape()->GetType() == b2Shape::e_polygon;
        if (!polygon) input.proxyB.m_radius += b2_polygonRadius;
        input.transformA = fixture->GetBody()->GetTransform();
        input.transformB.Set(mOrigin, 0.0f);
        input.translationB = length * mDirection;
        b2ShapeCastOutput output;
        if (!b2ShapeCast(&output, &input)) return true;
        // Box2D answers a hit at 0 for a circle that starts touching or overlapping, also when it moves away.
        const float approach = -b2Dot(output.normal, mDirection);
        if (approach <= 0.0f) return true;
        float distance = output.lambda * length;
        // Nor can it stop nearer than a skin: a thinner circle (a ray) goes on to the outline itself.
        if (polygon && mCircle.m_radius < b2_polygonRadius && output.lambda > 0.0f) {
            distance += (b2_polygonRadius - mCircle.m_radius) / approach;
            if (distance > length) return true;
        }
        if (mHit && distance >= mDistance) return true;
        mHit = collider;
        mDistance = distance;
        mNormal = output.normal;
        return true;
    }

    Collider2D* mHit = nullptr;
    float mDistance = 0.0f;
    b2Vec2 mNormal{0.0f, 0.0f};

private:
    const b2CircleShape& mCircle;
    b2Vec2 mOrigin;
    b2Vec2 mDirection;
    float mLength;
    std::uint32_t mLayerMask;
    TriggerQuery mTriggers;
};

}  // namespace

std::optional<RaycastHit2D> WorldCore::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                                  std::uint32_t layerMask, TriggerQuery triggers) {
    const Vec2 unit = direction.Normalized();
    if (unit == Vec2{} || !(radius >= 0.0f) || !(distance >= 0.0f)) return std::nullopt;
    // Inside the step Box2D holds the bodies where the step has them; the next step moves them.
    if (!mStepping) SyncMovedNodes();
    const float length = std::min(distance * mInvScale, kLongestCast);
    b2CircleShape circle;
    circle.m_radius = radius * mInvScale;
    const b2Vec2 start = ToPhysics(origin);
    const b2Vec2 dir = ToB2(unit);
    const b2Vec2 finish = start + length * dir;
    b2AABB box;
    box.lowerBound = b2Min(start, finish) - b2Vec2(circle.m_radius, circle.m_radius);
    box.upperBound = b2Max(start, finish) + b2Vec2(circle.m_radius, circle.m_radius);
    CastQuery query(circle, start, dir, length, layerMask, triggers);
    mWorld.QueryAABB(&query, box);
    if (!query.mHit) return std::nullopt;
    RaycastHit2D hit;
    hit.normal = FromB2(query.mNormal);
    hit.collider = query.mHit;
    hit.distance = query.mDistance * mScale;
    hit.centroid = origin + unit * hit.distance;
    // Box2D puts the point on the polygon's skin, a hundredth of a physics unit outside the outline; the
    // circle's own edge lies on the outline itself.
    hit.point = hit.centroid - hit.normal * radius;
    return hit;
}

}  // namespace engine::detail
