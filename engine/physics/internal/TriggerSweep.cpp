// Box2D does not sweep sensors: a fast ball can stand before a thin trigger at one step and behind it at the
// next without ever overlapping it. After each step the path of every bullet is therefore cast against the
// triggers it may enter.
#include <box2d/b2_distance.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/internal/Units.h"
#include "engine/physics/internal/WorldCore.h"

namespace engine::detail {
namespace {

class SweepQuery {
public:
    SweepQuery(const b2DynamicTree& triggers, ContactRouter& router, b2Fixture& mover,
               const b2Transform& from, b2Vec2 translation, std::uint64_t step)
        : mTriggers(triggers),
          mRouter(router),
          mMover(mover),
          mFrom(from),
          mTranslation(translation),
          mStep(step) {}

    // Called by the tree for every trigger whose box meets the path's.
    bool QueryCallback(int proxy) {
        b2Fixture* fixture = static_cast<b2Fixture*>(mTriggers.GetUserData(proxy));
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

    const b2DynamicTree& mTriggers;
    ContactRouter& mRouter;
    b2Fixture& mMover;
    b2Transform mFrom;
    b2Vec2 mTranslation;
    std::uint64_t mStep;
};

}  // namespace

void WorldCore::SweepBullets() {
    mRouter.BeginSweep(mStepCount);
    if (mTriggerCount == 0) return;
    for (Collider2D* trigger : mMovingTriggers) MoveTriggerProxy(*trigger);
    for (const BodyInSync& entry : mBodiesInSync) {
        if (entry.pathCount == 0) continue;
        for (b2Fixture* fixture = entry.b2->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            if (!fixture->IsSensor() && ContactRouter::ColliderOf(fixture)) SweepPath(entry, *fixture);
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
