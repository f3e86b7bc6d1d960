#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include "engine/core/Vec2.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

namespace detail {
class WorldCore;
}

/// Whether a query sees trigger colliders.
enum class TriggerQuery { Ignore, Collide };

/// The 2D physics of one scene. Components speak board (canvas) units; the world converts them to
/// physics units (Scale() board units per physics unit) for Box2D. Rigid bodies and colliders join the
/// current world when they are enabled, so make the world current before building the scene.
///
/// Each Step: nodes moved by code carry their bodies along; Box2D simulates; dynamic bodies carry their
/// nodes; bullets' paths are checked against triggers; then contact and trigger callbacks reach the
/// components of both nodes. Bodies flagged ReactsInContact get their collision callbacks earlier, inside
/// the step (see Rigidbody2D::SetReactsInContact).
class PhysicsWorld {
public:
    /// Zero gravity, 100 board units per physics unit, 8 velocity and 3 position iterations.
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The world that enabled physics components join, or none.
    static PhysicsWorld* Current() { return sCurrent; }
    static void SetCurrent(PhysicsWorld* world) { sCurrent = world; }

    /// Board units per physics unit. Throws std::logic_error once a body exists.
    void SetScale(float boardUnitsPerPhysicsUnit);
    float Scale() const;
    /// In board units/s².
    void SetGravity(Vec2 gravity);
    Vec2 Gravity() const;
    void SetIterations(int velocityIterations, int positionIterations);

    /// Advances the simulation by dt seconds and delivers the contact callbacks. An exception thrown by a
    /// handler inside the step is rethrown once Box2D is done (the events not yet delivered wait for the next
    /// step). Throws std::logic_error when called from inside a step (from a contact handler).
    void Step(float dt);
    /// True while Box2D runs, when bodies and fixtures cannot change; such changes wait for the step's end.
    bool IsStepping() const;
    /// Steps taken so far.
    std::uint64_t StepCount() const;

    /// Moves a circle from origin along direction (any length but zero) for up to distance and returns the
    /// first collider on a layer of layerMask that it meets while approaching it. A circle that starts
    /// touching or overlapping a collider hits it at distance 0 only if it moves into it; one that starts
    /// with its centre inside a collider never hits that collider. Colliders whose nodes code moved since
    /// the last step are met where the nodes are now, except inside the step (a handler flagged
    /// ReactsInContact), which sees the step's own poses. Allowed inside contact handlers.
    std::optional<RaycastHit2D> CircleCast(Vec2 origin, float radius, Vec2 direction,
                                           float distance = std::numeric_limits<float>::infinity(),
                                           std::uint32_t layerMask = 0xFFFFFFFFu,
                                           TriggerQuery triggers = TriggerQuery::Ignore);

    /// For the physics components only.
    detail::WorldCore& Core() { return *mCore; }

private:
    static inline PhysicsWorld* sCurrent = nullptr;
    std::unique_ptr<detail::WorldCore> mCore;
};

}  // namespace engine
