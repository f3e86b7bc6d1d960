#pragma once

#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <exception>
#include <optional>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/internal/ContactRouter.h"
#include "engine/physics/internal/NodePoses.h"
#include "engine/physics/internal/TriggerTree.h"

namespace engine {
class Node;
class Collider2D;
class Rigidbody2D;
}  // namespace engine

namespace engine::detail {

/// Everything behind PhysicsWorld: the Box2D world, the bookkeeping that keeps it in line with the
/// components' wishes, and the step. Box2D refuses to create or destroy bodies and fixtures while it steps,
/// so removals made then are carried out right after Box2D returns (their fixtures disabled meanwhile) and
/// creations are queued until then.
class WorldCore {
public:
    explicit WorldCore(PhysicsWorld& owner);
    ~WorldCore();
    WorldCore(const WorldCore&) = delete;
    WorldCore& operator=(const WorldCore&) = delete;

    b2Vec2 ToPhysics(Vec2 v) const { return {v.x * mInvScale, v.y * mInvScale}; }
    Vec2 ToBoard(b2Vec2 v) const { return {v.x * mScale, v.y * mScale}; }
    float Scale() const { return mScale; }
    void SetScale(float scale);
    void SetGravity(Vec2 gravity) { mWorld.SetGravity(ToPhysics(gravity)); }
    Vec2 Gravity() const { return ToBoard(mWorld.GetGravity()); }
    void SetIterations(int velocity, int position);

    // Wishes of the components.
    void Enable(Rigidbody2D& body);
    void Disable(Rigidbody2D& body);
    void Forget(Rigidbody2D& body);
    void SettingsChanged(Rigidbody2D& body);
    void Enable(Collider2D& collider);
    void Disable(Collider2D& collider);
    void Forget(Collider2D& collider);
    /// The outline or the trigger flag changed: the fixture is made anew.
    void Rebuild(Collider2D& collider);
    void Refilter(Collider2D& collider);
    void MaterialChanged(Collider2D& collider);

    void Step(float dt);
    bool IsStepping() const { return mStepping; }
    std::uint64_t StepCount() const { return mStepCount; }
    /// Keeps the first exception thrown by a handler inside the step; Step rethrows it once Box2D is done.
    void KeepError(std::exception_ptr error);
    /// A bullet began a contact inside the step: where it stands is a corner of the step's path.
    void NoteWaypoint(Rigidbody2D& body);

    /// Outside a step it first carries moved nodes' bodies along, so that it sees what the scene shows.
    std::optional<RaycastHit2D> CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                           std::uint32_t layerMask, TriggerQuery triggers);

    b2World& World() { return mWorld; }
    const b2World& World() const { return mWorld; }

private:
    // Attached bodies whose positions are synchronised with their nodes, and the static bodies of
    // colliders' own, each with the pose of its node when the world last matched them. What every step
    // looks at lies in these arrays, because every step visits each of the board's hundred-odd bricks and
    // every pooled ball: an idle entry is passed over without touching its component or Box2D body.
    struct BodyInSync {
        Rigidbody2D* body = nullptr;
        b2Body* b2 = nullptr;
        Node* node = nullptr;
        // Box2D simulates the body (b2Body::IsEnabled); the world alone switches it.
        bool enabled = false;
        // The component's type and bullet flag, kept as they change.
        bool isStatic = false;
        bool sweptType = false;
        // Radians; the angle the body had when the world last matched it with its node.
        float syncedAngle = 0.0f;
        // Path of the current step for the swept trigger check, in physics units: start, then the body's
        // position at each contact that began during the step.
        int pathCount = 0;
        std::array<Vec2, 4> path{};
        // How far the swept fixtures reach from the body's origin at any angle, in physics units and a
        // little over: the path's box grown by it holds every box that sweeping them would query.
        float sweepReach = 0.0f;
        SyncedPose pose;
    };
    struct OwnBody {
        Collider2D* collider = nullptr;
        const Node* node = nullptr;
        SyncedPose pose;
    };

    void Register(Rigidbody2D& body);
    void Register(Collider2D& collider);
    void Reconcile(Rigidbody2D& body);
    void Reconcile(Collider2D& collider);
    void Queue(Rigidbody2D& body);
    void Queue(Collider2D& collider);
    void Unqueue(Rigidbody2D& body);
    void Unqueue(Collider2D& collider);
    void AttachBody(Rigidbody2D& body);
    void DetachBody(Rigidbody2D& body, bool reattachColliders);
    void ApplySettings(Rigidbody2D& body);
    void AttachCollider(Collider2D& collider, Rigidbody2D* body);
    void DetachCollider(Collider2D& collider);
    void ReleaseFixture(b2Fixture* fixture);
    void ReleaseBody(b2Body* body);
    void AddTriggerProxy(Collider2D& trigger);
    void MoveTriggerProxy(Collider2D& trigger);
    void RemoveTriggerProxy(Collider2D& trigger);

    // Phases of a step, in order.
    void RefilterIfLayersChanged();
    void SyncBodiesToNodes();
    /// The bodies of nodes moved by code go where their nodes are; Box2D must not be stepping.
    void SyncMovedNodes();
    void ReleaseDoomed();
    void SweepBullets();
    /// After the body's fixtures changed.
    void MeasureReach(BodyInSync& entry);
    void SweepPath(const BodyInSync& entry, b2Fixture& fixture);
    void SyncNodesToBodies();
    void AttachQueued();

    PhysicsWorld& mOwner;
    b2World mWorld;
    ContactRouter mRouter;
    float mScale = 100.0f;
    float mInvScale = 0.01f;
    int mVelocityIterations = 8;
    int mPositionIterations = 3;
    bool mStepping = false;
    std::uint64_t mStepCount = 0;
    std::uint32_t mLayersVersion = 0;
    // Triggers alone, so that sweeping a hundred bullets searches a few entries instead of the whole board.
    TriggerTree mTriggers;
    // Triggers on rigid bodies, whose entries move with them.
    std::vector<Collider2D*> mMovingTriggers;
    std::exception_ptr mHandlerError;

    // Every component that joined this world, so that the world can let go of them when it goes first.
    std::vector<Rigidbody2D*> mRigidbodies;
    std::vector<Collider2D*> mColliders;
    std::vector<BodyInSync> mBodiesInSync;
    std::vector<OwnBody> mOwnBodiesInSync;
    // Tells which of those nodes moved.
    NodePoses mPoses;
    // Creations and setting changes that arrived while Box2D was stepping.
    std::vector<Rigidbody2D*> mQueuedBodies;
    std::vector<Collider2D*> mQueuedColliders;
    // Removals that arrived while Box2D was stepping.
    std::vector<b2Fixture*> mDoomedFixtures;
    std::vector<b2Body*> mDoomedBodies;
};

}  // namespace engine::detail
