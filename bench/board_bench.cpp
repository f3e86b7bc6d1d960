// A 100-ball shot at the dense 9-row scenario board, simulated to completion by the real game loop on the
// fake clock, against a bare Box2D world that mirrors it step by step: the same walls and bricks, each ball
// added when ours is launched with its position and velocity and removed when ours lands, bricks removed
// when ours break and moved when ours move (the move-down: a plain Box2D game moves its brick bodies too,
// which costs Box2D itself the same re-insertion and new-pair search as ours), reflected by hand in its
// listener the way a plain Box2D game would.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <ctime>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "app/commands/BoardSimulation.h"
#include "bench/alloc_counter.h"
#include "bench/bare_listener.h"
#include "board/Ball.h"
#include "board/Brick.h"
#include "board/BrickGame.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using rebound::Ball;
using rebound::BallState;
using rebound::BrickGame;

constexpr float kScale = Ball::BOARD_UNITS_PER_PHYSICS_UNIT;
constexpr int kBalls = 100;

double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

std::string Scenario(const char* name) {
    std::ifstream in(std::string(REBOUND_SOURCE_DIR) + "/tests/scenarios/" + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Our board's bodies, kept in step with it outside the timed part.
class BareMirror {
public:
    explicit BareMirror(BrickGame& game) : mWorld(b2Vec2(0.0f, 0.0f)) {
        mWorld.SetContactListener(&mListener);
        for (const auto& child : game.GetNode().Children()) {
            if (auto* wall = child->GetComponent<engine::Collider2D>()) AddStatic(*wall, *child);
        }
        for (int r = 0; r < game.GridRowCount(); ++r) {
            for (int c = 0; c < game.m_Cols; ++c) {
                rebound::Brick* brick = game.BrickAt(r, c);
                if (brick && brick->GetCollider() && brick->GetNode().ActiveInHierarchy()) {
                    mBricks[brick] = AddStatic(*brick->GetCollider(), brick->GetNode());
                }
            }
        }
    }

    void Sync(const BrickGame& game) {
        for (auto it = mBricks.begin(); it != mBricks.end();) {
            if (it->first->erased) {
                mWorld.DestroyBody(it->second.body);
                it = mBricks.erase(it);
                continue;
            }
            StaticBody& brick = it->second;
            const engine::Vec2 position = brick.node->Transform().WorldPosition();
            const float rotation = brick.node->Transform().WorldRotation();
            if (position != brick.position || rotation != brick.rotation) {
                brick.position = position;
                brick.rotation = rotation;
                mMoves.push_back({brick.body, ToPhysics(position), Radians(rotation)});
            }
            ++it;
        }
        for (const Ball* ball : game.mBalls) {
            const auto it = mBalls.find(ball);
            const bool flying = ball->state == BallState::Shooting;
            if (flying && it == mBalls.end()) {
                mBalls[ball] = AddBall(*ball);
            } else if (!flying && it != mBalls.end()) {
                mWorld.DestroyBody(it->second);
                mBalls.erase(it);
            }
        }
    }

    void Step() {
        for (const Move& move : mMoves) move.body->SetTransform(move.position, move.angle);
        mMoves.clear();
        mWorld.Step(engine::Time::FixedDeltaTime(), 8, 3);
    }

private:
    struct StaticBody {
        b2Body* body = nullptr;
        const engine::Node* node = nullptr;
        engine::Vec2 position;
        float rotation = 0.0f;
    };
    struct Move {
        b2Body* body;
        b2Vec2 position;
        float angle;
    };

    static b2Vec2 ToPhysics(engine::Vec2 p) { return {p.x / kScale, p.y / kScale}; }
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
            circle.m_radius = shape.radius / kScale;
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

    b2Body* AddBall(const Ball& ball) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.bullet = true;
        def.allowSleep = false;
        def.fixedRotation = true;
        const engine::Vec2 p = ball.GetNode().Transform().WorldPosition();
        def.position = {p.x / kScale, p.y / kScale};
        def.linearVelocity = {ball.mVelocity.x, ball.mVelocity.y};
        def.userData.pointer = mListener.wanted.size();
        mListener.wanted.push_back(def.linearVelocity);
        b2CircleShape circle;
        circle.m_radius = ball.m_Radius / kScale;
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

    b2World mWorld;
    bench::BareListener mListener;
    std::map<const rebound::Brick*, StaticBody> mBricks;
    std::vector<Move> mMoves;
    std::map<const Ball*, b2Body*> mBalls;
};

void OneShot100(benchmark::State& state) {
    const std::string sheet = Scenario("dense_9rows.json");
    rebound::BoardSimulation sim(1);
    sim.SetObserving(false);
    const engine::Vec2 target{300.0f, 900.0f};
    const auto running = [&sim] {
        const auto s = sim.Game().mGameState;
        return s == rebound::GameState::Shootting || s == rebound::GameState::MoveDown;
    };
    // A first round warms the pools: balls, their effects and the label's text buffer.
    sim.StartLevel(sheet, kBalls);
    sim.PlayShot(target, 1000.0);

    double simSeconds = 0.0;
    const double stepSecondsBefore = sim.StepCpuSeconds();
    double ourSeconds = 0.0;
    double bareSeconds = 0.0;
    std::uint64_t allocs = 0;
    std::uint64_t rounds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        sim.StartLevel(sheet, kBalls);
        BareMirror bare(sim.Game());
        state.ResumeTiming();
        // Only our side counts: the mirror's own bookkeeping allocates as balls come and go.
        std::uint64_t allocsBefore = bench::AllocCount();
        sim.Game().StartShooting(target);
        allocs += bench::AllocCount() - allocsBefore;
        int frames = 0;
        while (running()) {
            allocsBefore = bench::AllocCount();
            const double t0 = ThreadSeconds();
            sim.RunFrame();
            const double t1 = ThreadSeconds();
            allocs += bench::AllocCount() - allocsBefore;
            ourSeconds += t1 - t0;
            state.PauseTiming();
            bare.Sync(sim.Game());
            const double t2 = ThreadSeconds();
            bare.Step();
            bareSeconds += ThreadSeconds() - t2;
            state.ResumeTiming();
            ++frames;
        }
        simSeconds += frames / 60.0;
        ++rounds;
    }
    const double stepSeconds = sim.StepCpuSeconds() - stepSecondsBefore;
    state.counters["sim_speedup"] = simSeconds / ourSeconds;
    // Our physics step (Box2D, contact routing, the balls' and bricks' reactions) against the bare world's.
    state.counters["vs_box2d"] = stepSeconds / bareSeconds;
    // The whole frame (also the scene's update walks, routines and the balls' glide home) against it.
    state.counters["frame_vs_box2d"] = ourSeconds / bareSeconds;
    state.counters["allocs_per_round"] = static_cast<double>(allocs) / static_cast<double>(rounds);
    state.counters["sim_seconds_per_round"] = simSeconds / static_cast<double>(rounds);
}
BENCHMARK(OneShot100)->Name("Board/OneShot100")->Unit(benchmark::kMillisecond);

}  // namespace
