/*
 * Holds a body's settings and passes changes on to the core of the world it belongs to. Each
 * setter stores its value first and then reports it, so settings made before there is a world
 * simply wait in the fields. Velocity and position are read from the Box2D body while one exists,
 * and otherwise from the stored velocity and the node.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <stdexcept>

#include "engine/core/Node.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/WorldCore.h"

namespace engine {

Rigidbody2D::Rigidbody2D(BodyType type) : mType(type) {}

Rigidbody2D::~Rigidbody2D() {
    if (mWorld) mWorld->Core().Forget(*this);
}

void Rigidbody2D::OnEnable() {
    // A body that already belongs to a world returns to that one, even when another is current by
    // now.
    PhysicsWorld* world = mWorld ? mWorld : PhysicsWorld::Current();
    if (!world) throw std::logic_error("Rigidbody2D: no current PhysicsWorld for " + GetNode().Name());
    world->Core().Enable(*this);
}

void Rigidbody2D::OnDisable() {
    if (mWorld) mWorld->Core().Disable(*this);
}

void Rigidbody2D::SettingsChanged() {
    if (mWorld) mWorld->Core().SettingsChanged(*this);
}

void Rigidbody2D::SetType(BodyType type) {
    // Setting the same value again stops here and costs the world no update; the other setters do
    // likewise.
    if (mType == type) return;
    mType = type;
    SettingsChanged();
}

void Rigidbody2D::SetBullet(bool bullet) {
    if (mBullet == bullet) return;
    mBullet = bullet;
    SettingsChanged();
}

void Rigidbody2D::SetSleepingAllowed(bool allowed) {
    if (mSleepingAllowed == allowed) return;
    mSleepingAllowed = allowed;
    SettingsChanged();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    if (mFreezeRotation == freeze) return;
    mFreezeRotation = freeze;
    SettingsChanged();
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (mGravityScale == scale) return;
    mGravityScale = scale;
    SettingsChanged();
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (mSimulated == simulated) return;
    mSimulated = simulated;
    SettingsChanged();
}

Vec2 Rigidbody2D::Velocity() const {
    if (!mBody) return mVelocity;
    return mWorld->Core().ToBoard(mBody->GetLinearVelocity());
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    // Stored even when a body exists, though Velocity() then asks the body. At the default scale
    // of 100, a velocity of 250 board units per second reaches Box2D as 2.5.
    mVelocity = velocity;
    if (mBody) mBody->SetLinearVelocity(mWorld->Core().ToPhysics(velocity));
}

Vec2 Rigidbody2D::Position() const {
    if (!mBody) return GetNode().Transform().WorldPosition();
    return mWorld->Core().ToBoard(mBody->GetPosition());
}

}  // namespace engine
