#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

namespace detail {
class WorldCore;
class ContactRouter;
}  // namespace detail

/// A collider's outline in its node's local space (board units from the pivot, before the node's scale).
struct ColliderShape {
    enum class Kind { Circle, Polygon };
    static constexpr int kMaxPoints = 8;

    Kind kind = Kind::Circle;
    Vec2 center;
    float radius = 0.0f;
    std::array<Vec2, kMaxPoints> points{};
    int pointCount = 0;
};

/// How a collider touches others. Contacts mix friction as the geometric mean and restitution as the larger
/// of the two, so a ball with friction 0 never rubs and a ball with restitution 1 keeps its speed.
struct PhysicsMaterial2D {
    float friction = 0.2f;
    float restitution = 0.0f;
    float density = 1.0f;
};

/// Base of the colliders. A collider becomes a fixture of the rigid body on its node, or of a static body of
/// its own when the node has none. Disabling it (or its node) removes the fixture at once: its contacts end
/// and it gets no further callbacks. The outline is read from the node's rect and scale when the collider is
/// enabled and on Refresh().
class Collider2D : public Component {
public:
    ~Collider2D() override;

    /// A trigger is passed through; it reports OnTriggerEnter2D instead of collisions.
    bool IsTrigger() const { return mTrigger; }
    void SetTrigger(bool trigger);

    /// 0–31; throws std::logic_error otherwise.
    int Layer() const { return mLayer; }
    void SetLayer(int layer);
    /// Layers this collider never touches, whatever the layer matrix says.
    std::uint32_t ExcludeLayers() const { return mExcludeLayers; }
    void SetExcludeLayers(std::uint32_t mask);

    const PhysicsMaterial2D& Material() const { return mMaterial; }
    void SetMaterial(const PhysicsMaterial2D& material);

    /// Shift of the outline from the rect's centre, in local units.
    Vec2 Offset() const { return mOffset; }
    void SetOffset(Vec2 offset);

    /// Re-reads the outline from the node's rect and scale.
    void Refresh();

    /// The rigid body whose fixture this is; null while detached or on a static body of its own.
    Rigidbody2D* AttachedRigidbody() const { return mRigidbody; }
    /// Has a fixture in a world.
    bool IsAttached() const { return mFixture != nullptr; }
    PhysicsWorld* World() const { return mWorld; }

    /// The outline in the node's local space, offset included.
    virtual ColliderShape LocalShape() const = 0;

    void OnEnable() final;
    void OnDisable() final;

protected:
    Collider2D() = default;
    /// Centre of the node's rect, relative to the pivot.
    Vec2 RectCenter() const;

private:
    friend class detail::WorldCore;
    friend class detail::ContactRouter;

    bool mTrigger = false;
    int mLayer = 0;
    std::uint32_t mExcludeLayers = 0;
    PhysicsMaterial2D mMaterial;
    Vec2 mOffset;

    // Owned by the world's bookkeeping.
    PhysicsWorld* mWorld = nullptr;
    b2Fixture* mFixture = nullptr;
    b2Body* mOwnBody = nullptr;
    Rigidbody2D* mRigidbody = nullptr;
    bool mWanted = false;
    bool mQueued = false;
    // Grows at every detach, so events queued for an earlier attachment are not delivered.
    std::uint32_t mGeneration = 0;
    std::size_t mRegistryIndex = 0;
    // Index of the own body among those the world synchronises.
    std::size_t mSyncIndex = 0;
    // A trigger's entry in the world's tree of triggers, which the swept check searches.
    int mTriggerProxy = -1;
};

}  // namespace engine
