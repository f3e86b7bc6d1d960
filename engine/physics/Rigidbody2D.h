#pragma once

#include <cstddef>

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

class b2Body;

namespace engine {

class PhysicsWorld;

namespace detail {
class WorldCore;
class ContactRouter;
}  // namespace detail

enum class BodyType { Static, Kinematic, Dynamic };

/// Makes its node a rigid body of the current physics world. Colliders on the same node become its
/// fixtures. A static or kinematic body follows its node whenever code moves the node; a dynamic (or
/// moving kinematic) body moves its node after every step, unless code moved the node during the step, in
/// which case the body jumps to the node. Velocities are in board units per second.
class Rigidbody2D final : public Component {
public:
    explicit Rigidbody2D(BodyType type = BodyType::Dynamic);
    ~Rigidbody2D() override;

    BodyType Type() const { return mType; }
    void SetType(BodyType type);

    /// Continuous collision against other dynamic bodies, and the swept trigger check: a bullet that passes
    /// through a trigger within one step still enters it.
    bool IsBullet() const { return mBullet; }
    void SetBullet(bool bullet);

    /// Sleeping bodies cost nothing but stop until touched; balls turn it off.
    bool SleepingAllowed() const { return mSleepingAllowed; }
    void SetSleepingAllowed(bool allowed);

    bool FreezeRotation() const { return mFreezeRotation; }
    void SetFreezeRotation(bool freeze);

    float GravityScale() const { return mGravityScale; }
    void SetGravityScale(float scale);

    /// A body that is not simulated keeps its place and touches nothing; its contacts end.
    bool Simulated() const { return mSimulated; }
    void SetSimulated(bool simulated);

    /// Collision enter and exit of the components on this node then run inside the step, as Box2D begins
    /// and ends the contact, before the solver sees it: a component that sets its body's velocity there
    /// (reflected off the normal when approaching) leaves with exactly that velocity, and nothing of the
    /// engine's own bounce survives. Inside the step a handler may set velocities, move nodes, cast, and
    /// enable, disable or change colliders and bodies anywhere (those changes take effect at the step's
    /// end; disabled colliders stop touching at once). Triggers still arrive after the step.
    bool ReactsInContact() const { return mReactsInContact; }
    void SetReactsInContact(bool reacts) { mReactsInContact = reacts; }

    Vec2 Velocity() const;
    /// Allowed at any time, also inside contact handlers; kept until the body exists.
    void SetVelocity(Vec2 velocity);

    /// The body's position in world (canvas) units; the node's while there is no body.
    Vec2 Position() const;

    /// Has a body in a world (enabled, active, and created; creation inside a step waits for its end).
    bool IsAttached() const { return mBody != nullptr; }
    PhysicsWorld* World() const { return mWorld; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::WorldCore;
    friend class detail::ContactRouter;

    void SettingsChanged();

    BodyType mType;
    bool mBullet = false;
    bool mSleepingAllowed = true;
    bool mFreezeRotation = false;
    bool mSimulated = true;
    bool mReactsInContact = false;
    float mGravityScale = 1.0f;
    Vec2 mVelocity;

    // Owned by the world's bookkeeping.
    PhysicsWorld* mWorld = nullptr;
    b2Body* mBody = nullptr;
    bool mWanted = false;
    bool mQueued = false;
    bool mSettingsDirty = false;
    std::size_t mRegistryIndex = 0;
    // Index among the bodies the world synchronises.
    std::size_t mSyncIndex = 0;
};

}  // namespace engine
