#include "engine/physics/internal/WorldCore.h"

#include <stdexcept>

#include "engine/core/Node.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/internal/Units.h"

namespace engine::detail {
namespace {

// Sized for a full board and a hundred balls; the lists only grow.
constexpr std::size_t kInitialBodies = 256;

}  // namespace

WorldCore::WorldCore(PhysicsWorld& owner)
    : mOwner(owner), mWorld(b2Vec2(0.0f, 0.0f)), mRouter(*this), mLayersVersion(PhysicsLayers::Version()) {
    mWorld.SetContactListener(&mRouter);
    mWorld.SetContactFilter(&mRouter);
    mRigidbodies.reserve(kInitialBodies);
    mColliders.reserve(kInitialBodies);
    mBodiesInSync.reserve(kInitialBodies);
    mOwnBodiesInSync.reserve(kInitialBodies);
}

WorldCore::~WorldCore() {
    // The components outlive the world here; they forget it and would join the next current world.
    mWorld.SetContactListener(nullptr);
    for (Rigidbody2D* body : mRigidbodies) {
        body->mWorld = nullptr;
        body->mBody = nullptr;
        body->mQueued = false;
    }
    for (Collider2D* collider : mColliders) {
        collider->mWorld = nullptr;
        collider->mFixture = nullptr;
        collider->mOwnBody = nullptr;
        collider->mRigidbody = nullptr;
        collider->mQueued = false;
        collider->mTriggerProxy = -1;
        ++collider->mGeneration;
    }
}

void WorldCore::SetScale(float scale) {
    if (!(scale > 0.0f)) throw std::logic_error("PhysicsWorld::SetScale: the scale must be positive");
    if (mWorld.GetBodyCount() > 0) throw std::logic_error("PhysicsWorld::SetScale: bodies exist already");
    const Vec2 gravity = Gravity();
    mScale = scale;
    mInvScale = 1.0f / scale;
    SetGravity(gravity);
}

void WorldCore::SetIterations(int velocity, int position) {
    if (velocity < 1 || position < 0) throw std::logic_error("PhysicsWorld::SetIterations: out of range");
    mVelocityIterations = velocity;
    mPositionIterations = position;
}

void WorldCore::KeepError(std::exception_ptr error) {
    if (!mHandlerError) mHandlerError = error;
}

void WorldCore::NoteWaypoint(Rigidbody2D& body) {
    // Bodies that begin a contact inside Box2D's continuous phase stand at the time of impact: a corner of
    // the step's path, which the swept trigger check follows instead of cutting across.
    if (!body.mBullet || !body.mBody || !mStepping) return;
    BodyInSync& entry = mBodiesInSync[body.mSyncIndex];
    if (entry.pathCount == 0) return;
    const Vec2 here = FromB2(entry.b2->GetPosition());
    if (here == entry.path[static_cast<std::size_t>(entry.pathCount - 1)]) return;
    if (entry.pathCount < static_cast<int>(entry.path.size())) ++entry.pathCount;
    entry.path[static_cast<std::size_t>(entry.pathCount - 1)] = here;
}

void WorldCore::Step(float dt) {
    if (mStepping) throw std::logic_error("PhysicsWorld::Step: called from inside a step");
    RefilterIfLayersChanged();
    SyncBodiesToNodes();
    mStepping = true;
    mWorld.Step(dt, mVelocityIterations, mPositionIterations);
    mStepping = false;
    ++mStepCount;
    ReleaseDoomed();
    SweepBullets();
    SyncNodesToBodies();
    AttachQueued();
    if (mHandlerError) {
        // Events not yet delivered wait for the next step.
        std::exception_ptr error = mHandlerError;
        mHandlerError = nullptr;
        std::rethrow_exception(error);
    }
    mRouter.Dispatch();
}

void WorldCore::RefilterIfLayersChanged() {
    const std::uint32_t version = PhysicsLayers::Version();
    if (version == mLayersVersion) return;
    mLayersVersion = version;
    for (b2Body* body = mWorld.GetBodyList(); body; body = body->GetNext()) {
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
            fixture->Refilter();
    }
}

void WorldCore::SyncBodiesToNodes() {
    SyncMovedNodes();
    for (BodyInSync& entry : mBodiesInSync) {
        const bool swept = entry.enabled && entry.sweptType;
        entry.pathCount = swept ? 1 : 0;
        if (swept) entry.path[0] = FromB2(entry.b2->GetPosition());
    }
}

void WorldCore::SyncMovedNodes() {
    // Nodes that code moved since the world last looked carry their bodies along. Nothing here moves a node,
    // so one pass serves all.
    mPoses.BeginPass();
    for (BodyInSync& entry : mBodiesInSync) {
        if (mPoses.Update(*entry.node, entry.pose)) {
            entry.syncedAngle = DegreesToRadians(entry.pose.Rotation());
            entry.b2->SetTransform(ToPhysics(entry.pose.Position()), entry.syncedAngle);
        }
    }
    for (OwnBody& own : mOwnBodiesInSync) {
        if (!mPoses.Update(*own.node, own.pose)) continue;
        Collider2D& collider = *own.collider;
        collider.mOwnBody->SetTransform(ToPhysics(own.pose.Position()),
                                        DegreesToRadians(own.pose.Rotation()));
        if (collider.mTriggerProxy >= 0) MoveTriggerProxy(collider);
    }
    mPoses.ForgetUnseen();
}

void WorldCore::ReleaseDoomed() {
    // Fixtures first: some of them belong to doomed bodies.
    for (b2Fixture* fixture : mDoomedFixtures) fixture->GetBody()->DestroyFixture(fixture);
    mDoomedFixtures.clear();
    for (b2Body* body : mDoomedBodies) mWorld.DestroyBody(body);
    mDoomedBodies.clear();
}

void WorldCore::SyncNodesToBodies() {
    // The bodies move their nodes one after the other; each move is told to the poses, so that a body whose
    // node lies below a moved one sees it, as it would by walking the tree.
    mPoses.BeginPass();
    for (BodyInSync& entry : mBodiesInSync) {
        if (!entry.enabled || entry.isStatic) continue;
        b2Body& b = *entry.b2;
        if (!b.IsAwake()) continue;
        Node& node = *entry.node;
        if (mPoses.Update(node, entry.pose)) {
            // Code moved the node during the step (a handler put the ball somewhere): the node wins.
            entry.syncedAngle = DegreesToRadians(entry.pose.Rotation());
            b.SetTransform(ToPhysics(entry.pose.Position()), entry.syncedAngle);
            continue;
        }
        // The poses hold copies of the ancestors' places, so a thousand balls under one container need no
        // walk up the tree each.
        RectTransform& transform = node.Transform();
        transform.localPosition = NodePoses::LocalPositionFor(entry.pose, ToBoard(b.GetPosition()));
        if (b.GetAngle() != entry.syncedAngle) {
            entry.syncedAngle = b.GetAngle();
            transform.localRotation += RadiansToDegrees(entry.syncedAngle) - entry.pose.Rotation();
        }
        mPoses.Moved(node, entry.pose);
        NodePoses::Settle(node, entry.pose);
    }
}

void WorldCore::AttachQueued() {
    // Bodies first, so that colliders queued beside them become their fixtures.
    for (std::size_t i = 0; i < mQueuedBodies.size(); ++i) {
        Rigidbody2D& body = *mQueuedBodies[i];
        body.mQueued = false;
        Reconcile(body);
    }
    mQueuedBodies.clear();
    for (std::size_t i = 0; i < mQueuedColliders.size(); ++i) {
        Collider2D& collider = *mQueuedColliders[i];
        collider.mQueued = false;
        Reconcile(collider);
    }
    mQueuedColliders.clear();
}

}  // namespace engine::detail
