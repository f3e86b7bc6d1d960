#pragma once

#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Vec2.h"

namespace engine {
class Collider2D;
struct Collision2D;
}  // namespace engine

namespace engine::detail {

class WorldCore;

/// A contact change waiting to reach the components of both sides. Sides are Box2D's fixtures A and B.
struct ContactEvent {
    enum class Kind : std::uint8_t { Enter, Exit, Trigger };

    Kind kind = Kind::Enter;
    std::uint8_t pointCount = 0;
    // Set for a side that got the event inside the step already.
    bool deliveredA = false;
    bool deliveredB = false;
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    std::uint32_t generationA = 0;
    std::uint32_t generationB = 0;
    // Board units; the normal points from A into B, as Box2D's does.
    Vec2 normal;
    std::array<Vec2, 2> points{};
    Vec2 velocityA;
    Vec2 velocityB;
};

/// A trigger and a collider inside one overlap episode, so that each episode is entered once whether Box2D
/// or the swept check saw it first.
struct TriggerPair {
    const Collider2D* first = nullptr;
    const Collider2D* second = nullptr;
    // Box2D has begun the sensor contact and not yet ended it.
    bool touching = false;
    // Step of the swept report that opened the pair; a pair Box2D never confirmed lapses after it.
    std::uint64_t sweptStep = 0;
};

/// Box2D's listener and filter: turns contact changes into events in preallocated buffers, hands them at
/// once to bodies that react inside the step, and delivers the rest after the step.
class ContactRouter final : public b2ContactListener, public b2ContactFilter {
public:
    explicit ContactRouter(WorldCore& core);

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

    /// Queues exits, for the other sides only, of the solid contacts that a collider leaving the world still
    /// touches, and closes its trigger episodes. Called before its fixture's user data is cleared.
    void Leaving(Collider2D& collider);
    /// No queued event may point at a collider being destroyed.
    void Scrub(const Collider2D& collider);

    /// Lapses the swept pairs of earlier steps that Box2D never confirmed.
    void BeginSweep(std::uint64_t step);
    /// A bullet's path of this step crossed a trigger: enters it unless this episode was entered already.
    void SweptEnter(Collider2D& mover, Collider2D& trigger, std::uint64_t step);

    /// Delivers every queued event; events that handlers cause on the way are delivered too.
    void Dispatch();
    bool HasQueuedEvents() const { return !mEvents.empty(); }

    static Collider2D* ColliderOf(const b2Fixture* fixture);

private:
    enum class Side { A, B };

    void Queue(ContactEvent::Kind kind, b2Contact* contact, Collider2D& a, Collider2D& b);
    void DeliverInStep(std::size_t index);
    void Deliver(std::vector<ContactEvent>& events, std::size_t index, Side side);
    void Fill(Collision2D& collision, const ContactEvent& event, Side side) const;
    void TriggerBegin(Collider2D& a, Collider2D& b);
    void TriggerEnd(const Collider2D& a, const Collider2D& b);
    TriggerPair* FindPair(const Collider2D& a, const Collider2D& b);
    void NoteWaypoint(const Collider2D& collider);

    WorldCore& mCore;
    std::vector<ContactEvent> mEvents;
    std::vector<ContactEvent> mDelivering;
    std::vector<TriggerPair> mPairs;
};

}  // namespace engine::detail
