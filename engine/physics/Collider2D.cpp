/*
 * Passes changes of a collider's settings on to the core of the world it belongs to. The setters
 * store the value before calling the core, which gets the collider itself and not the new value;
 * without a world the value is just kept. Trigger and offset changes rebuild, layer and exclusion
 * changes refilter, and a material change has a call of its own.
 */
#include "engine/physics/Collider2D.h"

#include <stdexcept>
#include <string>

#include "engine/core/Node.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/WorldCore.h"

namespace engine {

Collider2D::~Collider2D() {
    if (mWorld) mWorld->Core().Forget(*this);
}

void Collider2D::OnEnable() {
    // A collider that already has a world stays with it, even when another one is current.
    PhysicsWorld* world = mWorld ? mWorld : PhysicsWorld::Current();
    if (!world) throw std::logic_error("Collider2D: no current PhysicsWorld for " + GetNode().Name());
    world->Core().Enable(*this);
}

void Collider2D::OnDisable() {
    if (mWorld) mWorld->Core().Disable(*this);
}

void Collider2D::SetTrigger(bool trigger) {
    if (mTrigger == trigger) return;
    mTrigger = trigger;
    Refresh();
}

void Collider2D::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        throw std::logic_error("Collider2D::SetLayer: layer " + std::to_string(layer) + " is outside 0-31");
    }
    if (mLayer == layer) return;
    mLayer = layer;
    if (mWorld) mWorld->Core().Refilter(*this);
}

void Collider2D::SetExcludeLayers(std::uint32_t mask) {
    if (mExcludeLayers == mask) return;
    mExcludeLayers = mask;
    if (mWorld) mWorld->Core().Refilter(*this);
}

void Collider2D::SetMaterial(const PhysicsMaterial2D& material) {
    mMaterial = material;
    if (mWorld) mWorld->Core().MaterialChanged(*this);
}

void Collider2D::SetOffset(Vec2 offset) {
    if (mOffset == offset) return;
    mOffset = offset;
    Refresh();
}

void Collider2D::Refresh() {
    if (mWorld) mWorld->Core().Rebuild(*this);
}

Vec2 Collider2D::RectCenter() const {
    const RectTransform& transform = GetNode().Transform();
    // A minimum of (-1, 0) and size (4, 2) give the centre (1, 1).
    return transform.RectMin() + transform.Size() * 0.5f;
}

}  // namespace engine
