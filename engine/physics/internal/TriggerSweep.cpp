// Box2D does not sweep sensors: a fast ball can stand before a thin trigger at one step and behind it at the
// next without ever overlapping it. After each step the path of every bullet is therefore cast against the
// triggers it may enter.
#include <box2d/b2_distance.h>

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/internal/Units.h"
#include "engine/physics/internal/WorldCore.h"

namespace engine::detail {
namespace {

class SweepQuery {
public:
    SweepQuery(const TriggerTree& triggers, ContactRouter& router, b2Fixture& mover, const b2Transform& from,
               b2Vec2 translation, std::uint64_t step)
        : mTriggers(triggers),
          mRouter(router),
          mMover(mover),
          mFrom(from),
          mTranslation(translation),
          mStep(step) {}

    // Called by the tree for every trigger whose box meets the path's.
    bool QueryCallback(int proxy) {
        b2Fixture* fixture = mTriggers.TriggerOf(proxy);
        if (fixture->GetBody() == mMover.GetBody() || !fixture->GetBody()->IsEnabled()) return true;
        Collider2D* trigger = ContactRouter::ColliderOf(fixture);
        if (!trigger || !mRouter.ShouldCollide(&mMover, fixture)) return true;
        if (Crosses(*fixture)) mRouter.SweptEnter(*ContactRouter::ColliderOf(&mMover), *trigger, mStep);
        return true;
    }

private:
    bool Crosses(const b2Fixture& trigger) const {
        const b2Transform& at = trigger.GetBody()->GetTransform();
        if (b2TestOverlap(trigger.GetShape(), 0, mMover.GetShape(), 0, at, mFrom)) return true;
        b2ShapeCastInput input;
        input.proxyA.Set(trigger.GetShape(), 0);
        input.proxyB.Set(mMover.GetShape(), 0);
        input.transformA = at;
        input.transformB = mFrom;
        input.translationB = mTranslation;
        b2ShapeCastOutput output;
        return b2ShapeCast(&output, &input);
    }

    const TriggerTree& mTriggers;
    ContactRouter& mRouter;
    b2Fixture& mMover;
    b2Transform mFrom;
    b2Vec2 mTranslation;
    std::uint64_t mStep;
};

// Swept fixtures are the solid ones that still belong to a collider.
bool IsSwept(b2Fixture& fixture) {
    return !fixture.IsSensor() && ContactRouter::ColliderOf(&fixture);
}

}  // namespace

void WorldCore::MeasureReach(BodyInSync& entry) {
    // A disc about the body's origin round each shape's box there holds the shape at any angle; rounding in
    // the sweep's own boxes is far below the slop added.
    float reach = 0.0f;
    const b2Transform origin(b2Vec2(0.0f, 0.0f), b2Rot(0.0f));
    for (b2Fixture* fixture = entry.b2->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        if (!IsSwept(*fixture)) continue;
        b2AABB box;
        fixture->GetShape()->ComputeAABB(&box, origin, 0);
        const b2Vec2 corner(std::max(-box.lowerBound.x, box.upperBound.x),
                            std::max(-box.lowerBound.y, box.upperBound.y));
        reach = std::max(reach, corner.Length());
    }
    entry.sweepReach = reach + b2_linearSlop;
}

void WorldCore::SweepBullets() {
    mRouter.BeginSweep(mStepCount);
    if (mTriggers.Empty()) return;
    for (Collider2D* trigger : mMovingTriggers) MoveTriggerProxy(*trigger);
    for (const BodyInSync& entry : mBodiesInSync) {
        if (entry.pathCount == 0) continue;
        // On a board of few triggers one look at the whole path's box passes over a bullet far from them
        // all (nearly every bullet at nearly every step) without a look at its fixtures.
        const b2Vec2 end = entry.b2->GetPosition();
        b2AABB path{end, end};
        for (int i = 0; i < entry.pathCount; ++i) {
            const b2Vec2 corner = ToB2(entry.path[static_cast<std::size_t>(i)]);
            path.lowerBound = b2Min(path.lowerBound, corner);
            path.upperBound = b2Max(path.upperBound, corner);
        }
        const b2Vec2 reach(entry.sweepReach, entry.sweepReach);
        path.lowerBound -= reach;
        path.upperBound += reach;
        if (!mTriggers.MayMeet(path)) continue;
        for (b2Fixture* fixture = entry.b2->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            if (IsSwept(*fixture)) SweepPath(entry, *fixture);
        }
    }
}

void WorldCore::SweepPath(const BodyInSync& entry, b2Fixture& fixture) {
    const b2Transform end = entry.b2->GetTransform();
    const b2Shape& shape = *fixture.GetShape();
    const int corners = entry.pathCount;
    for (int i = 0; i < corners; ++i) {
        const b2Vec2 start = ToB2(entry.path[static_cast<std::size_t>(i)]);
        const b2Vec2 finish = i + 1 < corners ? ToB2(entry.path[static_cast<std::size_t>(i + 1)]) : end.p;
        const b2Transform from(start, end.q);
        const b2Transform to(finish, end.q);
        b2AABB box;
        b2AABB toBox;
        shape.ComputeAABB(&box, from, 0);
        shape.ComputeAABB(&toBox, to, 0);
        box.Combine(toBox);
        SweepQuery query(mTriggers, mRouter, fixture, from, finish - start, mStepCount);
        mTriggers.Query(&query, box);
    }
}

}  // namespace engine::detail
