#pragma once

// A bare Box2D world that mirrors our board step by step: the same walls and bricks, bricks removed when ours
// break and moved when ours move (the move-down: a plain Box2D game moves its brick bodies too, which costs
// Box2D itself the same re-insertion and new-pair search as ours), reflected by hand in its listener the
// way a plain Box2D game would. Each of our balls has one body here, made at its first launch: it is
// switched on with the ball's position and velocity when ours is launched and switched off when ours lands.
// Balls are pooled and never destroyed during play, so a plain Box2D game of this board keeps its idle
// balls' bodies too, switched off, and Box2D walks them in its body list at every step. A ball speeds up
// the longer it flies, by our balls' law, so that both worlds' balls cross as much of the board in a step.
// Sync finds what changed on our board and is not timed; the Box2D calls that follow those changes (balls
// switched, bricks removed and moved) are made in Step, which is timed, as our frames pay for theirs.
// Bodies made anew (a ball's first launch, the bricks of a new row) are made in Sync.
#include <box2d/box2d.h>

#include <cstdint>
#include <map>
#include <numbers>
#include <vector>

#include "bench/bare_listener.h"
#include "board/Ball.h"
#include "board/Brick.h"
#include "board/BrickGame.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"

namespace bench {

inline constexpr float kMirrorScale = rebound::Ball::BOARD_UNITS_PER_PHYSICS_UNIT;

/// Our board's bodies, kept in step with it outside the timed part.
class BareMirror {
public:
    explicit BareMirror(const rebound::BrickGame& game) : mWorld(b2Vec2(0.0f, 0.0f)) {
        mWorld.SetContactListener(&mListener);
        for (const auto& child : game.GetNode().Children()) {
            if (auto* wall = child->GetComponent<engine::Collider2D>()) AddStatic(*wall, *child);
        }
        Sync(game);
    }

    /// Bricks that stand (solid or trigger, in view) have a body; balls in flight have theirs switched on
    /// (at the next Step).
    void Sync(const rebound::BrickGame& game) {
        ++mPass;
        for (int r = 0; r < game.GridRowCount(); ++r) {
            for (int c = 0; c < game.m_Cols; ++c) {
                rebound::Brick* brick = game.BrickAt(r, c);
                if (!brick || brick->erased || !brick->GetCollider() ||
                    !brick->GetCollider()->IsActiveAndEnabled())
                    continue;
                auto it = mBricks.find(brick);
                if (it == mBricks.end())
                    it = mBricks.emplace(brick, AddStatic(*brick->GetCollider(), brick->GetNode())).first;
                StaticBody& body = it->second;
                body.pass = mPass;
                const engine::Vec2 position = body.node->Transform().WorldPosition();
                const float rotation = body.node->Transform().WorldRotation();
                if (position != body.position || rotation != body.rotation) {
                    body.position = position;
                    body.rotation = rotation;
                    mMoves.push_back({body.body, ToPhysics(position), Radians(rotation)});
                }
            }
        }
        for (auto it = mBricks.begin(); it != mBricks.end();) {
            if (it->second.pass == mPass) {
                ++it;
                continue;
            }
            mRemovals.push_back(it->second.body);
            it = mBricks.erase(it);
        }
        for (const rebound::Ball* ball : game.mBalls) {
            const bool flying = ball->state == rebound::BallState::Shooting;
            auto it = mBalls.find(ball);
            if (it == mBalls.end()) {
                if (!flying) continue;
                it = mBalls.emplace(ball, BallBody{AddBall(*ball), false}).first;
            }
            BallBody& body = it->second;
            if (flying == body.flying) continue;
            body.flying = flying;
            const engine::Vec2 p = ball->GetNode().Transform().WorldPosition();
            mSwitches.push_back({body.body, flying, ToPhysics(p),
                                 b2Vec2(ball->mVelocity.x, ball->mVelocity.y), ball->mShootingSpeed});
        }
    }

    /// Follows the changes Sync found, then steps the world.
    void Step() {
        for (const Switch& change : mSwitches) {
            if (change.on) {
                Launch(*change.body, change.position, change.velocity, change.speed);
            } else {
                change.body->SetEnabled(false);
            }
        }
        mSwitches.clear();
        for (b2Body* body : mRemovals) mWorld.DestroyBody(body);
        mRemovals.clear();
        for (const Move& move : mMoves) move.body->SetTransform(move.position, move.angle);
        mMoves.clear();
        mWorld.Step(engine::Time::FixedDeltaTime(), 8, 3);
        mListener.seconds += engine::Time::FixedDeltaTime();
    }

private:
    struct StaticBody {
        b2Body* body = nullptr;
        const engine::Node* node = nullptr;
        engine::Vec2 position;
        float rotation = 0.0f;
        std::uint64_t pass = 0;
    };
    struct Move {
        b2Body* body;
        b2Vec2 position;
        float angle;
    };
    struct BallBody {
        b2Body* body;
        bool flying;
    };
    // A ball launched (on) with its position, velocity and shooting speed, or landed.
    struct Switch {
        b2Body* body;
        bool on;
        b2Vec2 position;
        b2Vec2 velocity;
        float speed;
    };

    static b2Vec2 ToPhysics(engine::Vec2 p) { return {p.x / kMirrorScale, p.y / kMirrorScale}; }
    static float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

    /// A static body at the node's pivot, turned as the node is, so that moving the node moves the body.
    StaticBody AddStatic(const engine::Collider2D& collider, const engine::Node& node) {
        const engine::RectTransform& transform = node.Transform();
        StaticBody made{nullptr, &node, transform.WorldPosition(), transform.WorldRotation()};
        b2BodyDef def;
        def.position = ToPhysics(made.position);
        def.angle = Radians(made.rotation);
        made.body = mWorld.CreateBody(&def);
        const engine::ColliderShape shape = collider.LocalShape();
        b2FixtureDef fixture;
        fixture.isSensor = collider.IsTrigger();
        fixture.friction = 0.0f;
        fixture.restitution = 1.0f;
        // The outline in world units relative to the pivot, turned back by the body's angle.
        const b2Rot turn(-def.angle);
        const auto toBody = [&](engine::Vec2 p) {
            const engine::Vec2 w = transform.LocalToWorld(p) - made.position;
            return b2Mul(turn, ToPhysics(w));
        };
        if (shape.kind == engine::ColliderShape::Kind::Circle) {
            b2CircleShape circle;
            circle.m_p = toBody(shape.center);
            circle.m_radius = shape.radius / kMirrorScale;
            fixture.shape = &circle;
            made.body->CreateFixture(&fixture);
        } else {
            b2Vec2 points[engine::ColliderShape::kMaxPoints];
            for (int i = 0; i < shape.pointCount; ++i)
                points[i] = toBody(shape.points[static_cast<std::size_t>(i)]);
            b2PolygonShape polygon;
            polygon.Set(points, shape.pointCount);
            fixture.shape = &polygon;
            made.body->CreateFixture(&fixture);
        }
        return made;
    }

    /// A ball's body, switched off until its ball is launched.
    b2Body* AddBall(const rebound::Ball& ball) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.bullet = true;
        def.allowSleep = false;
        def.fixedRotation = true;
        def.enabled = false;
        def.userData.pointer = mListener.flights.size();
        mListener.flights.emplace_back();
        b2CircleShape circle;
        circle.m_radius = ball.m_Radius / kMirrorScale;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.friction = 0.0f;
        fixture.restitution = 1.0f;
        fixture.density = 1.0f;
        fixture.filter.groupIndex = -1;
        b2Body* body = mWorld.CreateBody(&def);
        body->CreateFixture(&fixture);
        return body;
    }

    /// Switches a ball's body on where ours was launched, with its velocity; its flight starts now.
    void Launch(b2Body& body, b2Vec2 position, b2Vec2 velocity, float speed) {
        body.SetTransform(position, 0.0f);
        body.SetLinearVelocity(velocity);
        mListener.flights[body.GetUserData().pointer] = {velocity, true, speed, mListener.seconds};
        body.SetEnabled(true);
    }

    b2World mWorld;
    BareListener mListener;
    std::map<const rebound::Brick*, StaticBody> mBricks;
    std::vector<Move> mMoves;
    std::vector<Switch> mSwitches;
    std::vector<b2Body*> mRemovals;
    std::map<const rebound::Ball*, BallBody> mBalls;
    std::uint64_t mPass = 0;
};

}  // namespace bench
