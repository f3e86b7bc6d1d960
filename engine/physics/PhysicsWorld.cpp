/*
 * Public face of the simulation: the class itself keeps only the pointer to the current world and
 * hands every other call to the WorldCore it builds and owns, so code using the public header
 * needs no Box2D.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/internal/WorldCore.h"

namespace engine {

PhysicsWorld::PhysicsWorld() : mCore(std::make_unique<detail::WorldCore>(*this)) {}

// Defined here because destroying mCore needs the complete WorldCore type. The body runs before
// mCore is destroyed, so Current() no longer answers this world while its core is torn down.
PhysicsWorld::~PhysicsWorld() {
    // Another world made current in the meantime stays current.
    if (sCurrent == this) sCurrent = nullptr;
}

void PhysicsWorld::SetScale(float boardUnitsPerPhysicsUnit) {
    mCore->SetScale(boardUnitsPerPhysicsUnit);
}

float PhysicsWorld::Scale() const {
    return mCore->Scale();
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    mCore->SetGravity(gravity);
}

Vec2 PhysicsWorld::Gravity() const {
    return mCore->Gravity();
}

void PhysicsWorld::SetIterations(int velocityIterations, int positionIterations) {
    mCore->SetIterations(velocityIterations, positionIterations);
}

void PhysicsWorld::Step(float dt) {
    mCore->Step(dt);
}

bool PhysicsWorld::IsStepping() const {
    return mCore->IsStepping();
}

std::uint64_t PhysicsWorld::StepCount() const {
    return mCore->StepCount();
}

std::optional<RaycastHit2D> PhysicsWorld::CircleCast(Vec2 origin, float radius, Vec2 direction,
                                                     float distance, std::uint32_t layerMask,
                                                     TriggerQuery triggers) {
    return mCore->CircleCast(origin, radius, direction, distance, layerMask, triggers);
}

}  // namespace engine
