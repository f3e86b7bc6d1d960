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
        Rigidbody2D* body = entry.body;
        const bool swept = body->mBullet && body->mType == BodyType::Dynamic && body->mBody->IsEnabled();
        body->mPathCount = swept ? 1 : 0;
        if (swept) body->mPath[0] = FromB2(body->mBody->GetPosition());
    }
}

void WorldCore::SyncMovedNodes() {
    // Nodes that code moved since the world last looked carry their bodies along. Nothing here moves a node,
    // so one pass serves all.
    mPoses.BeginPass();
    for (BodyInSync& entry : mBodiesInSync) {
        Rigidbody2D* body = entry.body;
        if (mPoses.Update(body->GetNode(), entry.pose)) {
            body->mSyncedAngle = DegreesToRadians(entry.pose.Rotation());
            body->mBody->SetTransform(ToPhysics(entry.pose.Position()), body->mSyncedAngle);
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
        Rigidbody2D* body = entry.body;
        b2Body& b = *body->mBody;
        if (body->mType == BodyType::Static || !b.IsEnabled() || !b.IsAwake()) continue;
        Node& node = body->GetNode();
        if (mPoses.Update(node, entry.pose)) {
            // Code moved the node during the step (a handler put the ball somewhere): the node wins.
            body->mSyncedAngle = DegreesToRadians(entry.pose.Rotation());
            b.SetTransform(ToPhysics(entry.pose.Position()), body->mSyncedAngle);
            continue;
        }
        // The poses hold copies of the ancestors' places, so a thousand balls under one container need no
        // walk up the tree each.
        RectTransform& transform = node.Transform();
        transform.localPosition = mPoses.LocalPositionFor(node, ToBoard(b.GetPosition()));
        if (b.GetAngle() != body->mSyncedAngle) {
            body->mSyncedAngle = b.GetAngle();
            transform.localRotation += RadiansToDegrees(body->mSyncedAngle) - entry.pose.Rotation();
        }
        mPoses.Moved(node);
        mPoses.Settle(node, entry.pose);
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
