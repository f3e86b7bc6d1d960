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
    // Nodes that code moved since the last step carry their bodies along.
    for (Rigidbody2D* body : mBodiesInSync) {
        const RectTransform& transform = body->GetNode().Transform();
        const Vec2 position = transform.WorldPosition();
        const float rotation = transform.WorldRotation();
        if (position != body->mSyncedPosition || rotation != body->mSyncedRotation) {
            body->mSyncedPosition = position;
            body->mSyncedRotation = rotation;
            body->mSyncedAngle = DegreesToRadians(rotation);
            body->mBody->SetTransform(ToPhysics(position), body->mSyncedAngle);
        }
        const bool swept = body->mBullet && body->mType == BodyType::Dynamic && body->mBody->IsEnabled();
        body->mPathCount = swept ? 1 : 0;
        if (swept) body->mPath[0] = FromB2(body->mBody->GetPosition());
    }
    for (Collider2D* collider : mOwnBodiesInSync) {
        const RectTransform& transform = collider->GetNode().Transform();
        const Vec2 position = transform.WorldPosition();
        const float rotation = transform.WorldRotation();
        if (position == collider->mSyncedPosition && rotation == collider->mSyncedRotation) continue;
        collider->mSyncedPosition = position;
        collider->mSyncedRotation = rotation;
        collider->mOwnBody->SetTransform(ToPhysics(position), DegreesToRadians(rotation));
        if (collider->mTriggerProxy >= 0) MoveTriggerProxy(*collider);
    }
}

void WorldCore::ReleaseDoomed() {
    // Fixtures first: some of them belong to doomed bodies.
    for (b2Fixture* fixture : mDoomedFixtures) fixture->GetBody()->DestroyFixture(fixture);
    mDoomedFixtures.clear();
    for (b2Body* body : mDoomedBodies) mWorld.DestroyBody(body);
    mDoomedBodies.clear();
}

void WorldCore::SyncNodesToBodies() {
    for (Rigidbody2D* body : mBodiesInSync) {
        b2Body& b = *body->mBody;
        if (body->mType == BodyType::Static || !b.IsEnabled() || !b.IsAwake()) continue;
        RectTransform& transform = body->GetNode().Transform();
        const Vec2 position = transform.WorldPosition();
        const float rotation = transform.WorldRotation();
        if (position != body->mSyncedPosition || rotation != body->mSyncedRotation) {
            // Code moved the node during the step (a handler put the ball somewhere): the node wins.
            body->mSyncedPosition = position;
            body->mSyncedRotation = rotation;
            body->mSyncedAngle = DegreesToRadians(rotation);
            b.SetTransform(ToPhysics(position), body->mSyncedAngle);
            continue;
        }
        transform.SetWorldPosition(ToBoard(b.GetPosition()));
        if (b.GetAngle() != body->mSyncedAngle) {
            body->mSyncedAngle = b.GetAngle();
            transform.localRotation += RadiansToDegrees(body->mSyncedAngle) - rotation;
        }
        body->mSyncedPosition = transform.WorldPosition();
        body->mSyncedRotation = transform.WorldRotation();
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
