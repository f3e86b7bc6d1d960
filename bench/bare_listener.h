#pragma once

#include <box2d/box2d.h>

#include <vector>

namespace bench {

/// The contact handling a hand-written Box2D game would do, as the yardstick for ours: on contact begin a
/// ball reflects the velocity it wants off the normal, and re-applies it at contact end.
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

    /// The velocity each ball wants, by the index in its body's user data.
    std::vector<b2Vec2> wanted;

private:
    void Reflect(b2Body* body, b2Vec2 normal) {
        if (body->GetType() != b2_dynamicBody) return;
        b2Vec2& v = wanted[body->GetUserData().pointer];
        const float along = b2Dot(v, normal);
        if (along >= 0.0f) return;
        v -= (2.0f * along) * normal;
        body->SetLinearVelocity(v);
    }
    void Reapply(b2Body* body) {
        if (body->GetType() == b2_dynamicBody) body->SetLinearVelocity(wanted[body->GetUserData().pointer]);
    }
};

}  // namespace bench
