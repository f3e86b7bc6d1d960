/*
 * Ties a PhysicsWorld to an empty Scene so that a test can build nodes, step the physics and look
 * at what came of it. The constructor makes the world current, nodes are then built under the
 * scene's root, and Run advances the world by fixed steps. Components attached to those nodes
 * record the callbacks or answer them by setting a velocity. The world and the layer table are
 * reached through static calls, so each test sets them up and puts them back.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine::testing {

// At 3000 units per second a body covers 50 units in one such step.
inline constexpr float kStep = 1.0f / 60.0f;
inline constexpr int kWallLayer = 11;
inline constexpr int kBallLayer = 8;

/// Every callback a node receives, in order.
class ContactLog : public Component {
public:
    struct Entry {
        char kind;  // 'E'nter, 'X' exit, 'T'rigger
        Collider2D* other;
        Vec2 normal;
        int pointCount;
        Vec2 point;
        Vec2 relativeVelocity;
        bool duringStep;
    };

    void OnCollisionEnter2D(const Collision2D& c) override { Add('E', c); }
    void OnCollisionExit2D(const Collision2D& c) override { Add('X', c); }
    void OnTriggerEnter2D(Collider2D& other) override {
        // A trigger enter has no contact geometry, so the normal, the points and the relative
        // velocity stay empty.
        entries.push_back({'T', &other, {}, 0, {}, {}, World()->IsStepping()});
    }

    int Count(char kind) const {
        int n = 0;
        for (const Entry& e : entries) n += e.kind == kind;
        return n;
    }

    std::vector<Entry> entries;

private:
    static PhysicsWorld* World() { return PhysicsWorld::Current(); }
    void Add(char kind, const Collision2D& c) {
        entries.push_back({kind, c.collider, c.normal, c.pointCount, c.points[0], c.relativeVelocity,
                           World()->IsStepping()});
    }
};

/// A ball that decides its own velocity: it reflects off every contact it approaches, inside the step, and
/// re-applies its velocity when the contact ends.
class Reflector : public Component {
public:
    // The Rigidbody2D has to be on the node before this runs, since the pointer found here is
    // later used unchecked.
    void Awake() override { mBody = GetNode().GetComponent<Rigidbody2D>(); }
    void Launch(Vec2 velocity) {
        wanted = velocity;
        mBody->SetVelocity(velocity);
    }
    void OnCollisionEnter2D(const Collision2D& c) override {
        const float along = Vec2::Dot(wanted, c.normal);
        if (along >= 0.0f) return;
        // Mirrors the velocity about the surface: {600, 300} against normal {-1, 0} gives along =
        // -600 and a result of {-600, 300}. A second contact with the same normal then finds along
        // = 600 and returns above, so the bounce is not undone.
        wanted = wanted - c.normal * (2.0f * along);
        mBody->SetVelocity(wanted);
        ++bounces;
    }
    void OnCollisionExit2D(const Collision2D&) override { mBody->SetVelocity(wanted); }

    Vec2 wanted;
    int bounces = 0;

private:
    Rigidbody2D* mBody = nullptr;
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() {
        PhysicsLayers::Reset();
        PhysicsWorld::SetCurrent(&world);
    }
    ~PhysicsTest() override {
        // The scene goes first, while the world is still current, so components are torn down with
        // the world they ran in.
        scene.reset();
        PhysicsWorld::SetCurrent(nullptr);
        PhysicsLayers::Reset();
    }

    Node& Root() { return scene->Root(); }

    /// A solid box centred at center, on the wall layer.
    Node& Wall(const std::string& name, Vec2 center, Vec2 size, int layer = kWallLayer) {
        Node& node = Root().CreateChild(name);
        node.Transform().localPosition = center;
        node.Transform().sizeDelta = size;
        node.AddComponent<BoxCollider2D>().SetLayer(layer);
        return node;
    }

    /// Four walls around the area from (0, 0) to size, each `thickness` thick, outside it.
    void Box(Vec2 size, float thickness = 100.0f) {
        // The walls overlap at the corners and leave no gap: for size {800, 600} and thickness 100
        // the left wall spans y from -100 to 700 and the bottom one x from -100 to 900.
        Wall("left", {-thickness / 2, size.y / 2}, {thickness, size.y + 2 * thickness});
        Wall("right", {size.x + thickness / 2, size.y / 2}, {thickness, size.y + 2 * thickness});
        Wall("bottom", {size.x / 2, -thickness / 2}, {size.x + 2 * thickness, thickness});
        Wall("top", {size.x / 2, size.y + thickness / 2}, {size.x + 2 * thickness, thickness});
    }

    /// A bullet ball with the game's material: no friction, full restitution, never asleep.
    Node& Ball(const std::string& name, Vec2 position, float radius = 15.0f) {
        Node& node = Root().CreateChild(name);
        node.Transform().localPosition = position;
        node.Transform().sizeDelta = {4 * radius, 4 * radius};
        auto& body = node.AddComponent<Rigidbody2D>(BodyType::Dynamic);
        body.SetBullet(true);
        body.SetSleepingAllowed(false);
        auto& circle = node.AddComponent<CircleCollider2D>();
        circle.SetRadius(radius);
        circle.SetLayer(kBallLayer);
        circle.SetMaterial({0.0f, 1.0f, 1.0f});
        return node;
    }

    void Run(int steps) {
        // Steps the world alone; a test that destroys a node flushes the scene itself.
        for (int i = 0; i < steps; ++i) world.Step(kStep);
    }

    PhysicsWorld world;
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
};

}  // namespace engine::testing
