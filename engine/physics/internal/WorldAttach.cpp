// The bookkeeping half of WorldCore: components join and leave, and their Box2D bodies and fixtures are
// made, moved between bodies and released so that they always match what the components want.
#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/internal/FixtureShape.h"
#include "engine/physics/internal/Units.h"
#include "engine/physics/internal/WorldCore.h"

namespace engine::detail {
namespace {

// Appends item and records its place in index, which lets Erase remove it without a search.
template <typename T>
void Insert(std::vector<T*>& list, T& item, std::size_t& index) {
    index = list.size();
    list.push_back(&item);
}

// Fills the hole with the last element and corrects that element's index: erasing the first of [x,
// y, z] leaves [z, y], with z at 0. Order is lost, and for the last element itself the writes
// change nothing before the pop.
template <typename T>
void Erase(std::vector<T*>& list, T& item, std::size_t T::*index) {
    const std::size_t at = item.*index;
    assert(at < list.size() && list[at] == &item);
    T* last = list.back();
    list[at] = last;
    last->*index = at;
    list.pop_back();
}

// Removes the entry of item from a list of entries that name their component, by the index it keeps.
template <typename Entry, typename T>
void EraseEntry(std::vector<Entry>& list, T& item, T* Entry::*member, std::size_t T::*index) {
    const std::size_t at = item.*index;
    assert(at < list.size() && list[at].*member == &item);
    // The whole entry moves, so the component it names must learn its new place, or its next
    // lookup by index would hit another's entry.
    list[at] = list.back();
    (list[at].*member)->*index = at;
    list.pop_back();
}

template <typename T>
void EraseValue(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

b2BodyType ToB2(BodyType type) {
    switch (type) {
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

}  // namespace

// ---- Rigid bodies ----

void WorldCore::Register(Rigidbody2D& body) {
    body.mWorld = &mOwner;
    Insert(mRigidbodies, body, body.mRegistryIndex);
}

void WorldCore::Enable(Rigidbody2D& body) {
    if (!body.mWorld) Register(body);
    body.mWanted = true;
    // Inside a step Box2D's world is locked and cannot create bodies, so the body is queued
    // instead of being reconciled at once.
    if (mStepping) {
        Queue(body);
    } else {
        Reconcile(body);
    }
}

// Takes effect at once, even inside a step, because ReleaseBody defers the destruction. If the
// body is still queued, Reconcile attaches nothing, as mWanted is false.
void WorldCore::Disable(Rigidbody2D& body) {
    body.mWanted = false;
    if (body.mBody) DetachBody(body, true);
}

void WorldCore::Forget(Rigidbody2D& body) {
    // The node is going away with all its components, so its colliders are not moved to bodies of their own.
    if (body.mBody) DetachBody(body, false);
    Unqueue(body);
    Erase(mRigidbodies, body, &Rigidbody2D::mRegistryIndex);
    body.mWorld = nullptr;
}

void WorldCore::SettingsChanged(Rigidbody2D& body) {
    body.mSettingsDirty = true;
    if (!body.mBody) return;
    BodyInSync& entry = mBodiesInSync[body.mSyncIndex];
    // The sync entry follows the new type at once; enabled waits for ApplySettings, where Box2D's
    // own flag changes.
    entry.isStatic = body.mType == BodyType::Static;
    entry.sweptType = body.mBullet && body.mType == BodyType::Dynamic;
    if (mStepping) {
        Queue(body);
    } else {
        ApplySettings(body);
    }
}

void WorldCore::Queue(Rigidbody2D& body) {
    // The flag keeps a body from being listed twice without a search of the queue.
    if (body.mQueued) return;
    body.mQueued = true;
    mQueuedBodies.push_back(&body);
}

void WorldCore::Unqueue(Rigidbody2D& body) {
    if (!body.mQueued) return;
    body.mQueued = false;
    EraseValue(mQueuedBodies, &body);
}

void WorldCore::Reconcile(Rigidbody2D& body) {
    if (body.mBody && !body.mWanted) DetachBody(body, true);
    if (!body.mBody && body.mWanted) {
        AttachBody(body);
    } else if (body.mBody && body.mSettingsDirty) {
        ApplySettings(body);
    }
}

void WorldCore::AttachBody(Rigidbody2D& body) {
    Node& node = body.GetNode();
    const RectTransform& transform = node.Transform();
    b2BodyDef def;
    def.type = ToB2(body.mType);
    BodyInSync entry;
    entry.body = &body;
    entry.node = &node;
    entry.enabled = body.mSimulated;
    entry.isStatic = body.mType == BodyType::Static;
    entry.sweptType = body.mBullet && body.mType == BodyType::Dynamic;
    const Pose2D pose = transform.WorldPose();
    entry.pose.Set(pose.position, pose.rotation);
    def.position = ToPhysics(pose.position);
    def.angle = DegreesToRadians(pose.rotation);
    // Picks up the velocity that DetachBody saved in mVelocity, so a body disabled and enabled
    // again resumes its motion.
    def.linearVelocity = ToPhysics(body.mVelocity);
    def.bullet = body.mBullet;
    def.allowSleep = body.mSleepingAllowed;
    def.fixedRotation = body.mFreezeRotation;
    def.gravityScale = body.mGravityScale;
    def.enabled = body.mSimulated;
    body.mBody = mWorld.CreateBody(&def);
    entry.b2 = body.mBody;
    entry.syncedAngle = def.angle;
    body.mSettingsDirty = false;
    // The entry must be in the list before colliders attach, as AttachCollider measures the sweep
    // reach through this index.
    body.mSyncIndex = mBodiesInSync.size();
    mBodiesInSync.push_back(entry);

    // Colliders of the node leave their own static bodies and become fixtures of this one.
    const auto& components = node.Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        auto* collider = dynamic_cast<Collider2D*>(components[i].get());
        if (!collider || collider->mWorld != &mOwner || !collider->mWanted) continue;
        if (collider->mFixture) DetachCollider(*collider);
        Unqueue(*collider);
        AttachCollider(*collider, &body);
    }
}

void WorldCore::DetachBody(Rigidbody2D& body, bool reattachColliders) {
    b2Body* b2body = body.mBody;
    body.mVelocity = ToBoard(b2body->GetLinearVelocity());
    for (b2Fixture* fixture = b2body->GetFixtureList(); fixture;) {
        // Outside a step DetachCollider destroys the fixture, so its successor is read beforehand.
        b2Fixture* next = fixture->GetNext();
        if (Collider2D* collider = ContactRouter::ColliderOf(fixture)) DetachCollider(*collider);
        fixture = next;
    }
    // Comes after the loop, since DetachCollider still looks up this body's entry through
    // mSyncIndex.
    EraseEntry(mBodiesInSync, body, &BodyInSync::body, &Rigidbody2D::mSyncIndex);
    // With mBody null, Reconcile treats the node as having no body and gives each wanted collider
    // a static one of its own.
    body.mBody = nullptr;
    ReleaseBody(b2body);
    if (!reattachColliders) return;
    const auto& components = body.GetNode().Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        auto* collider = dynamic_cast<Collider2D*>(components[i].get());
        if (!collider || collider->mWorld != &mOwner || !collider->mWanted) continue;
        if (mStepping) {
            Queue(*collider);
        } else {
            Reconcile(*collider);
        }
    }
}

// Needs a live body and an unlocked world, as Box2D refuses SetType and SetEnabled during a step;
// SettingsChanged queues the body in that case.
void WorldCore::ApplySettings(Rigidbody2D& body) {
    b2Body& b = *body.mBody;
    b.SetType(ToB2(body.mType));
    b.SetBullet(body.mBullet);
    b.SetSleepingAllowed(body.mSleepingAllowed);
    b.SetFixedRotation(body.mFreezeRotation);
    b.SetGravityScale(body.mGravityScale);
    b.SetEnabled(body.mSimulated);
    mBodiesInSync[body.mSyncIndex].enabled = body.mSimulated;
    // SetDensity does not touch a body's mass, so a density set by MaterialChanged counts from
    // here on.
    b.ResetMassData();
    body.mSettingsDirty = false;
}

// ---- Colliders ----

void WorldCore::Register(Collider2D& collider) {
    collider.mWorld = &mOwner;
    Insert(mColliders, collider, collider.mRegistryIndex);
}

void WorldCore::Enable(Collider2D& collider) {
    if (!collider.mWorld) Register(collider);
    collider.mWanted = true;
    if (mStepping) {
        Queue(collider);
    } else {
        Reconcile(collider);
    }
}

void WorldCore::Disable(Collider2D& collider) {
    collider.mWanted = false;
    if (collider.mFixture) DetachCollider(collider);
}

void WorldCore::Forget(Collider2D& collider) {
    if (collider.mFixture) DetachCollider(collider);
    Unqueue(collider);
    // Scrub follows the detach, whose call to Leaving can queue exits that name this collider; in
    // the other order they would outlive it.
    mRouter.Scrub(collider);
    Erase(mColliders, collider, &Collider2D::mRegistryIndex);
    collider.mWorld = nullptr;
}

void WorldCore::Rebuild(Collider2D& collider) {
    if (!collider.mFixture) return;
    DetachCollider(collider);
    if (mStepping) {
        Queue(collider);
    } else {
        Reconcile(collider);
    }
}

void WorldCore::Refilter(Collider2D& collider) {
    // Box2D only flags the contacts and touches the proxy here, which is safe inside a step too.
    if (collider.mFixture) collider.mFixture->Refilter();
}

void WorldCore::MaterialChanged(Collider2D& collider) {
    b2Fixture* fixture = collider.mFixture;
    if (!fixture) return;
    fixture->SetFriction(collider.mMaterial.friction);
    fixture->SetRestitution(collider.mMaterial.restitution);
    fixture->SetDensity(collider.mMaterial.density);
    // Contacts mix the materials when they are made; the ones that exist mix them again.
    for (b2ContactEdge* edge = fixture->GetBody()->GetContactList(); edge; edge = edge->next) {
        b2Contact* contact = edge->contact;
        // The list covers the contacts of every fixture on the body, so those of its other
        // colliders are passed over.
        if (contact->GetFixtureA() != fixture && contact->GetFixtureB() != fixture) continue;
        contact->ResetFriction();
        contact->ResetRestitution();
    }
    // A new density changes the mass, which ApplySettings recomputes; a collider without a
    // Rigidbody2D sits on a static body, where mass plays no part.
    if (Rigidbody2D* body = collider.mRigidbody) SettingsChanged(*body);
}

void WorldCore::Queue(Collider2D& collider) {
    if (collider.mQueued) return;
    collider.mQueued = true;
    mQueuedColliders.push_back(&collider);
}

void WorldCore::Unqueue(Collider2D& collider) {
    if (!collider.mQueued) return;
    collider.mQueued = false;
    EraseValue(mQueuedColliders, &collider);
}

void WorldCore::Reconcile(Collider2D& collider) {
    Rigidbody2D* body = collider.GetNode().GetComponent<Rigidbody2D>();
    // A body with no Box2D body yet, or in another world, counts as none.
    if (body && (!body->mBody || body->mWorld != &mOwner)) body = nullptr;
    // A collider whose owner changed is released and attached afresh, for instance when it sat on
    // its own static body and the node's Rigidbody2D has since gained one.
    if (collider.mFixture && (!collider.mWanted || collider.mRigidbody != body)) DetachCollider(collider);
    if (!collider.mFixture && collider.mWanted) AttachCollider(collider, body);
}

void WorldCore::AttachCollider(Collider2D& collider, Rigidbody2D* body) {
    const Node& node = collider.GetNode();
    const RectTransform& transform = node.Transform();
    FixtureShape shape;
    // Built before any body exists, so a refused outline leaves nothing to undo and mFixture stays
    // null.
    if (!shape.Build(collider.LocalShape(), transform.LossyScale(), mInvScale)) {
        Log::Error("Collider2D: the outline of {} has no area; it touches nothing", node.Name());
        return;
    }
    b2Body* b2body = nullptr;
    if (body) {
        b2body = body->mBody;
    } else {
        // Without a Rigidbody2D the collider gets a static body at the node's pose, with a sync
        // entry of its own.
        b2BodyDef def;
        def.type = b2_staticBody;
        OwnBody own;
        own.collider = &collider;
        own.node = &node;
        const Pose2D pose = transform.WorldPose();
        own.pose.Set(pose.position, pose.rotation);
        def.position = ToPhysics(pose.position);
        def.angle = DegreesToRadians(pose.rotation);
        b2body = mWorld.CreateBody(&def);
        collider.mOwnBody = b2body;
        collider.mSyncIndex = mOwnBodiesInSync.size();
        mOwnBodiesInSync.push_back(own);
    }
    b2FixtureDef def;
    def.shape = &shape.Get();
    def.friction = collider.mMaterial.friction;
    def.restitution = collider.mMaterial.restitution;
    def.density = collider.mMaterial.density;
    def.isSensor = collider.mTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
    collider.mFixture = b2body->CreateFixture(&def);
    // Set before the next call, because AddTriggerProxy lists the trigger as moving when
    // mRigidbody is there.
    collider.mRigidbody = body;
    if (collider.mTrigger) AddTriggerProxy(collider);
    if (body) MeasureReach(mBodiesInSync[body->mSyncIndex]);
}

void WorldCore::DetachCollider(Collider2D& collider) {
    b2Fixture* fixture = collider.mFixture;
    mRouter.Leaving(collider);
    // From here on Box2D's callbacks about this fixture are ignored; it leaves no trace in the components.
    fixture->GetUserData().pointer = 0;
    // The tree holds the fixture's pointer and RemoveTriggerProxy reads mRigidbody, so this comes
    // before the release and the clearing below.
    if (collider.mTriggerProxy >= 0) RemoveTriggerProxy(collider);
    if (collider.mOwnBody) {
        EraseEntry(mOwnBodiesInSync, collider, &OwnBody::collider, &Collider2D::mSyncIndex);
        // Destroying the body takes the fixture with it, so the fixture needs no release of its
        // own.
        ReleaseBody(collider.mOwnBody);
    } else {
        ReleaseFixture(fixture);
        // A fixture released inside the step stays on the body until the step ends, but without its collider.
        MeasureReach(mBodiesInSync[collider.mRigidbody->mSyncIndex]);
    }
    collider.mFixture = nullptr;
    collider.mOwnBody = nullptr;
    collider.mRigidbody = nullptr;
    // Events record a generation per side, so numbers taken before this detach differ from those
    // of a later fixture.
    ++collider.mGeneration;
}

namespace {

b2AABB BoundsOf(const b2Fixture& fixture) {
    b2AABB box;
    fixture.GetShape()->ComputeAABB(&box, fixture.GetBody()->GetTransform(), 0);
    return box;
}

}  // namespace

void WorldCore::AddTriggerProxy(Collider2D& trigger) {
    trigger.mTriggerProxy = mTriggers.Create(BoundsOf(*trigger.mFixture), trigger.mFixture);
    // SweepBullets refreshes the boxes in this list after a step, as a trigger on a Rigidbody2D
    // moves with it.
    if (trigger.mRigidbody) mMovingTriggers.push_back(&trigger);
}

void WorldCore::MoveTriggerProxy(Collider2D& trigger) {
    mTriggers.Move(trigger.mTriggerProxy, BoundsOf(*trigger.mFixture));
}

void WorldCore::RemoveTriggerProxy(Collider2D& trigger) {
    mTriggers.Destroy(trigger.mTriggerProxy);
    trigger.mTriggerProxy = -1;
    if (trigger.mRigidbody) EraseValue(mMovingTriggers, &trigger);
}

void WorldCore::ReleaseFixture(b2Fixture* fixture) {
    // Box2D forbids destroying fixtures while its world is locked, so inside a step the pointer is
    // set aside in mDoomedFixtures.
    if (mStepping) {
        mDoomedFixtures.push_back(fixture);
    } else {
        fixture->GetBody()->DestroyFixture(fixture);
    }
}

void WorldCore::ReleaseBody(b2Body* body) {
    if (mStepping) {
        // The body stays in the world until the step is over; DetachCollider has cut its fixtures
        // off from their colliders by now.
        mDoomedBodies.push_back(body);
    } else {
        mWorld.DestroyBody(body);
    }
}

}  // namespace engine::detail
