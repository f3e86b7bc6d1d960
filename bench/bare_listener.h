#pragma once

#include <box2d/box2d.h>

#include <vector>

#include "board/Ball.h"

namespace bench {

/// The contact handling a hand-written Box2D game would do, as the yardstick for ours: on contact begin a
/// ball reflects the velocity it wants off the normal, and re-applies it at contact end. A ball that speeds
/// up as ours do takes, at each bounce, the speed its flight has reached.
class BareListener final : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override {
        if (!contact->IsTouching() || contact->GetFixtureA()->IsSensor() ||
            contact->GetFixtureB()->IsSensor())
            return;
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        Reflect(contact->GetFixtureA()->GetBody(), -manifold.normal);
        Reflect(contact->GetFixtureB()->GetBody(), manifold.normal);
    }
    void EndContact(b2Contact* contact) override {
        Reapply(contact->GetFixtureA()->GetBody());
        Reapply(contact->GetFixtureB()->GetBody());
    }

    struct Flight {
        b2Vec2 wanted;
        bool speedsUp = false;
        float launchSpeed = 0.0f;
        double launchedAt = 0.0;
    };
    /// Each ball's flight, by the index in its body's user data.
    std::vector<Flight> flights;
    /// Seconds the world has stepped so far; a flight's age is counted on this clock.
    double seconds = 0.0;

private:
    void Reflect(b2Body* body, b2Vec2 normal) {
        if (body->GetType() != b2_dynamicBody) return;
        Flight& flight = flights[body->GetUserData().pointer];
        b2Vec2& v = flight.wanted;
        const float along = b2Dot(v, normal);
        if (along >= 0.0f) return;
        v -= (2.0f * along) * normal;
        if (flight.speedsUp) {
            v.Normalize();
            v *= rebound::Ball::SpeedAfter(flight.launchSpeed, seconds - flight.launchedAt);
        }
        body->SetLinearVelocity(v);
    }
    void Reapply(b2Body* body) {
        if (body->GetType() == b2_dynamicBody)
            body->SetLinearVelocity(flights[body->GetUserData().pointer].wanted);
    }
};

}  // namespace bench
