/*
 * Turns Box2D's contact callbacks into the collision and trigger callbacks of components. Each
 * begin or end of a solid contact, and each new trigger pair, is queued in mEvents with the
 * velocities and collider generations of that moment. Sides whose body reacts in contact are
 * served at once inside the step and marked as delivered; Dispatch serves the rest later. mPairs
 * remembers the trigger pairs already reported, whether Box2D or the sweep found them. A collider
 * that goes away needs Leaving while its fixture still exists, and Scrub before queued events
 * could reach a dead pointer.
 */
#include "engine/physics/internal/ContactRouter.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/internal/Units.h"
#include "engine/physics/internal/WorldCore.h"

namespace engine::detail {
namespace {

// Room for a busy step (a hundred balls each beginning and ending a contact) before the buffers grow; once
// grown they keep their size, so steady play allocates nothing.
constexpr std::size_t kInitialEvents = 512;
constexpr std::size_t kInitialPairs = 128;
// Handlers whose events cause events forever cannot stall the step: what is left waits for the next one.
constexpr int kMaxDispatchRounds = 8;

// One sensor is enough to make the contact a trigger contact, which the solver does not act on.
bool IsSensorContact(const b2Contact& contact) {
    return contact.GetFixtureA()->IsSensor() || contact.GetFixtureB()->IsSensor();
}

// Takes null because a handler on side A may have led to side B being scrubbed from the event.
bool ReactsInContact(const Collider2D* collider) {
    const Rigidbody2D* body = collider ? collider->AttachedRigidbody() : nullptr;
    return body && body->ReactsInContact();
}

// Clears a buffer on every way out, so an exception thrown by a handler cannot leave stale events behind.
class ClearOnExit {
public:
    explicit ClearOnExit(std::vector<ContactEvent>& events) : mEvents(events) {}
    ~ClearOnExit() { mEvents.clear(); }
    ClearOnExit(const ClearOnExit&) = delete;
    ClearOnExit& operator=(const ClearOnExit&) = delete;

private:
    std::vector<ContactEvent>& mEvents;
};

}  // namespace

ContactRouter::ContactRouter(WorldCore& core) : mCore(core) {
    mEvents.reserve(kInitialEvents);
    mDelivering.reserve(kInitialEvents);
    mPairs.reserve(kInitialPairs);
}

// Null marks a fixture that has been released, so callers test the result before using it.
Collider2D* ContactRouter::ColliderOf(const b2Fixture* fixture) {
    // Box2D offers the user data of mutable fixtures only; reading it changes nothing.
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

// Either side can refuse the pair. With only bit 2 set in a's mExcludeLayers, a collider b on
// layer 2 is refused, since 4 >> 2 leaves 1.
bool ContactRouter::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    const Collider2D* a = ColliderOf(fixtureA);
    const Collider2D* b = ColliderOf(fixtureB);
    if (!a || !b) return false;
    if (!PhysicsLayers::LayersCollide(a->mLayer, b->mLayer)) return false;
    if ((a->mExcludeLayers >> b->mLayer) & 1u) return false;
    if ((b->mExcludeLayers >> a->mLayer) & 1u) return false;
    return true;
}

void ContactRouter::BeginContact(b2Contact* contact) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    if (IsSensorContact(*contact)) {
        TriggerBegin(*a, *b);
        return;
    }
    // Both waypoints are noted before any handler runs, since a handler may move nodes or disable
    // colliders.
    NoteWaypoint(*a);
    NoteWaypoint(*b);
    Queue(ContactEvent::Kind::Enter, contact, *a, *b);
    DeliverInStep(mEvents.size() - 1);
}

// A fixture already released has no collider any more and gets no exit from here.
void ContactRouter::EndContact(b2Contact* contact) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    if (IsSensorContact(*contact)) {
        TriggerEnd(*a, *b);
        return;
    }
    Queue(ContactEvent::Kind::Exit, contact, *a, *b);
    DeliverInStep(mEvents.size() - 1);
}

// Box2D enables a contact again at each update, so it has to be disabled anew each time before it
// is solved.
void ContactRouter::PreSolve(b2Contact* contact, const b2Manifold*) {
    // A fixture released during this step stays in Box2D until the step ends; it must not push anyone
    // meanwhile.
    if (!ColliderOf(contact->GetFixtureA()) || !ColliderOf(contact->GetFixtureB()))
        contact->SetEnabled(false);
}

// Both colliders must still have their fixtures. The contact is read only during this call and
// never stored, because Box2D may destroy it before the event is delivered; triggers pass null.
void ContactRouter::Queue(ContactEvent::Kind kind, b2Contact* contact, Collider2D& a, Collider2D& b) {
    ContactEvent& event = mEvents.emplace_back();
    event.kind = kind;
    event.a = &a;
    event.b = &b;
    event.generationA = a.mGeneration;
    event.generationB = b.mGeneration;
    // Taken now because the solver and the handlers can change the velocities before delivery.
    event.velocityA = mCore.ToBoard(a.mFixture->GetBody()->GetLinearVelocity());
    event.velocityB = mCore.ToBoard(b.mFixture->GetBody()->GetLinearVelocity());
    // Exits and triggers carry no contact points or normal.
    if (!contact || kind != ContactEvent::Kind::Enter) return;
    const int count = contact->GetManifold()->pointCount;
    // Without points Box2D would leave the world manifold unfilled, and its normal would be
    // garbage.
    if (count <= 0) return;
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    // Box2D's normal points from fixture A to fixture B; Fill turns it round for side A.
    event.normal = FromB2(manifold.normal);
    event.pointCount = static_cast<std::uint8_t>(count);
    for (int i = 0; i < count; ++i)
        event.points[static_cast<std::size_t>(i)] = mCore.ToBoard(manifold.points[i]);
}

// Works by index, looked up afresh each time, because a handler can queue further events and make
// mEvents reallocate. Outside a step nothing is delivered here and the event waits for Dispatch.
void ContactRouter::DeliverInStep(std::size_t index) {
    if (!mCore.IsStepping()) return;
    // Box2D is in the middle of its loops: an exception must not unwind through them.
    try {
        if (ReactsInContact(mEvents[index].a)) {
            // Marked before the call, so a handler that throws is not called again for the same
            // event. If A's handler throws, B's mark stays clear and Dispatch can still serve B.
            mEvents[index].deliveredA = true;
            Deliver(mEvents, index, Side::A);
        }
        if (ReactsInContact(mEvents[index].b)) {
            mEvents[index].deliveredB = true;
            Deliver(mEvents, index, Side::B);
        }
    } catch (...) {
        mCore.KeepError(std::current_exception());
    }
}

void ContactRouter::Dispatch() {
    for (int round = 0; round < kMaxDispatchRounds && !mEvents.empty(); ++round) {
        // Handlers run below queue their new events in mEvents, which is empty after the swap, so
        // the list being walked never grows; the next round takes them up. Both buffers keep their
        // capacity.
        mDelivering.swap(mEvents);
        ClearOnExit clear(mDelivering);
        for (std::size_t i = 0; i < mDelivering.size(); ++i) {
            if (!mDelivering[i].deliveredA) Deliver(mDelivering, i, Side::A);
            if (!mDelivering[i].deliveredB) Deliver(mDelivering, i, Side::B);
        }
    }
}

// Calls the active components of one side's node. The receiver is checked again after every
// callback and gets nothing once it has been scrubbed or its generation differs from the one
// queued.
void ContactRouter::Deliver(std::vector<ContactEvent>& events, std::size_t index, Side side) {
    auto self = [&]() -> Collider2D* {
        const ContactEvent& e = events[index];
        Collider2D* receiver = side == Side::A ? e.a : e.b;
        const std::uint32_t generation = side == Side::A ? e.generationA : e.generationB;
        return receiver && receiver->mGeneration == generation ? receiver : nullptr;
    };
    // The other side is not checked for its generation; it is null only after Scrub.
    auto other = [&]() -> Collider2D* { return side == Side::A ? events[index].b : events[index].a; };

    Collider2D* receiver = self();
    if (!receiver) return;
    const ContactEvent::Kind kind = events[index].kind;
    Collision2D collision;
    if (kind != ContactEvent::Kind::Trigger) Fill(collision, events[index], side);
    Node& node = receiver->GetNode();
    // Size and element are read anew on each pass, since a handler may add or remove components.
    for (std::size_t i = 0; i < node.Components().size(); ++i) {
        Component& component = *node.Components()[i];
        if (!component.IsActiveAndEnabled()) continue;
        switch (kind) {
            case ContactEvent::Kind::Enter:
                component.OnCollisionEnter2D(collision);
                break;
            case ContactEvent::Kind::Exit:
                component.OnCollisionExit2D(collision);
                break;
            case ContactEvent::Kind::Trigger:
                // OnTriggerEnter2D takes a reference, so a trigger event without its other side
                // ends here.
                if (!other()) return;
                component.OnTriggerEnter2D(*other());
                break;
        }
        // The handler may have disabled or destroyed either side.
        if (!self()) return;
        // They differ only when Scrub has cleared the other side during the callback; refilling
        // gives the remaining components null instead of dangling pointers.
        if (kind != ContactEvent::Kind::Trigger && other() != collision.collider)
            Fill(collision, events[index], side);
    }
}

void ContactRouter::Fill(Collision2D& collision, const ContactEvent& event, Side side) const {
    Collider2D* own = side == Side::A ? event.a : event.b;
    Collider2D* other = side == Side::A ? event.b : event.a;
    collision.collider = other;
    collision.node = other ? &other->GetNode() : nullptr;
    collision.rigidbody = other ? other->mRigidbody : nullptr;
    collision.ownCollider = own;
    collision.pointCount = event.pointCount;
    collision.points = event.points;
    // The normal points from the other collider towards the receiver: for a ball A resting on a
    // floor B, Box2D's (0, -1) becomes (0, 1) for the ball and stays (0, -1) for the floor.
    collision.normal = side == Side::A ? -event.normal : event.normal;
    // The receiver's velocity minus the other's: with A at (300, 0) and B at (-100, 0), A is told
    // (400, 0) and B (-400, 0).
    collision.relativeVelocity =
        side == Side::A ? event.velocityA - event.velocityB : event.velocityB - event.velocityA;
}

// Tells the partners of a departing collider that their contacts end. It must run while mFixture
// is set and still leads back to the collider, or the contacts are skipped.
void ContactRouter::Leaving(Collider2D& collider) {
    b2Fixture* fixture = collider.mFixture;
    for (b2ContactEdge* edge = fixture->GetBody()->GetContactList(); edge; edge = edge->next) {
        b2Contact* contact = edge->contact;
        if (!contact->IsTouching() || IsSensorContact(*contact)) continue;
        // The list belongs to the body, so it also holds contacts of its other fixtures.
        if (contact->GetFixtureA() != fixture && contact->GetFixtureB() != fixture) continue;
        Collider2D* a = ColliderOf(contact->GetFixtureA());
        Collider2D* b = ColliderOf(contact->GetFixtureB());
        if (!a || !b) continue;
        // Only queued, so even a partner that reacts in contact hears of it from Dispatch. The
        // departing side is marked as served and gets no exit.
        Queue(ContactEvent::Kind::Exit, contact, *a, *b);
        ContactEvent& event = mEvents.back();
        (a == &collider ? event.deliveredA : event.deliveredB) = true;
    }
    // Forgetting the pairs leaves no pointer to the collider behind and lets a later return count
    // as a new enter.
    mPairs.erase(
        std::remove_if(mPairs.begin(), mPairs.end(),
                       [&](const TriggerPair& p) { return p.first == &collider || p.second == &collider; }),
        mPairs.end());
}

// Clears pointers instead of erasing events, because Dispatch or DeliverInStep may be in the
// middle of these lists and their indices must stay valid.
void ContactRouter::Scrub(const Collider2D& collider) {
    for (auto* events : {&mEvents, &mDelivering}) {
        for (ContactEvent& event : *events) {
            if (event.a == &collider) event.a = nullptr;
            if (event.b == &collider) event.b = nullptr;
        }
    }
}

TriggerPair* ContactRouter::FindPair(const Collider2D& a, const Collider2D& b) {
    // Pairs are stored with the lower address first, so (a, b) and (b, a) find the same entry;
    // std::less orders even unrelated pointers.
    const Collider2D* first = std::min(&a, &b, std::less<const Collider2D*>());
    const Collider2D* second = first == &a ? &b : &a;
    for (TriggerPair& pair : mPairs) {
        if (pair.first == first && pair.second == second) return &pair;
    }
    return nullptr;
}

void ContactRouter::TriggerBegin(Collider2D& a, Collider2D& b) {
    if (TriggerPair* pair = FindPair(a, b)) {
        // The sweep may have reported this pair already; it now counts as touching, and no second
        // enter is sent.
        pair->touching = true;
        return;
    }
    const Collider2D* first = std::min<const Collider2D*>(&a, &b, std::less<const Collider2D*>());
    mPairs.push_back({first, first == &a ? &b : &a, true, 0});
    Queue(ContactEvent::Kind::Trigger, nullptr, a, b);
}

// Removes the pair without any callback, so the next begin is a new enter. The last pair fills the
// gap, which changes the order of mPairs.
void ContactRouter::TriggerEnd(const Collider2D& a, const Collider2D& b) {
    if (TriggerPair* pair = FindPair(a, b)) {
        *pair = mPairs.back();
        mPairs.pop_back();
    }
}

// Drops swept pairs of earlier steps that Box2D never saw touching: one swept in step 7 goes at
// step 8, so a new pass through the trigger is reported again. Touching pairs stay until
// TriggerEnd or Leaving.
void ContactRouter::BeginSweep(std::uint64_t step) {
    mPairs.erase(std::remove_if(mPairs.begin(), mPairs.end(),
                                [&](const TriggerPair& p) { return !p.touching && p.sweptStep < step; }),
                 mPairs.end());
}

void ContactRouter::SweptEnter(Collider2D& mover, Collider2D& trigger, std::uint64_t step) {
    // A pair already known, from Box2D or from this step's sweep, has had its enter.
    if (FindPair(mover, trigger)) return;
    const Collider2D* first = std::min<const Collider2D*>(&mover, &trigger, std::less<const Collider2D*>());
    // Not touching, because only the path crossed the trigger; no end callback need follow, so the
    // step number decides when the pair expires.
    mPairs.push_back({first, first == &mover ? &trigger : &mover, false, step});
    Queue(ContactEvent::Kind::Trigger, nullptr, mover, trigger);
}

// A collider without a rigidbody has no body whose path could be noted.
void ContactRouter::NoteWaypoint(const Collider2D& collider) {
    if (Rigidbody2D* body = collider.mRigidbody) mCore.NoteWaypoint(*body);
}

}  // namespace engine::detail
