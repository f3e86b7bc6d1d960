// A 100-ball shot at a dense board: the whole step of our physics layer (node sync, Box2D, contact routing to
// the balls inside the step, swept trigger checks) against a bare Box2D world with the same bodies whose
// listener does the same reflections.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "bench/alloc_counter.h"
#include "bench/bare_listener.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

// Both boards step by this same amount. At kSpeed a ball covers 3000 / 60 = 50 units in one step,
// more than its own diameter of 30.
constexpr float kDt = 1.0f / 60.0f;
constexpr float kWidth = 1080.0f;
constexpr float kHeight = 1368.0f;
constexpr float kRadius = 15.0f;
constexpr float kSpeed = 3000.0f;  // the speed cap, 30 physics units/s
constexpr int kBalls = 100;
constexpr int kCols = 11;
constexpr int kRows = 9;
// OurBoard switches off collisions of this layer with itself, so balls pass through one another;
// BareBoard gets the same effect from a group index.
constexpr int kBallLayer = 8;
constexpr int kWallLayer = 11;
constexpr int kBrickLayer = 12;

// x and y are the centre and w and h the full sizes, in game units, 100 to one physics unit.
struct Rect {
    float x, y, w, h;
};

// Walls around the brick area and 11 × 9 bricks of 90 units on the 96-unit grid, rows 4 to 12.
std::vector<Rect> Walls() {
    // The inner faces lie exactly on the board's edges: the left wall is centred at -50 and 100
    // wide, so it spans -100 to 0. Each wall runs on by t at both ends, which closes the corners.
    const float t = 100.0f;
    return {{-t / 2, kHeight / 2, t, kHeight + 2 * t},
            {kWidth + t / 2, kHeight / 2, t, kHeight + 2 * t},
            {kWidth / 2, -t / 2, kWidth + 2 * t, t},
            {kWidth / 2, kHeight + t / 2, kWidth + 2 * t, t}};
}

std::vector<Rect> Bricks() {
    std::vector<Rect> bricks;
    // Row 4 is centred at 60 + 96 * 4 = 444, so the lowest brick edge is at 399. Starts() puts
    // ball centres no higher than 380, and 380 + 15 = 395 keeps them clear of the bricks.
    for (int row = 4; row < 4 + kRows; ++row) {
        for (int col = 0; col < kCols; ++col)
            bricks.push_back({60.0f + 96.0f * col, 60.0f + 96.0f * row, 90, 90});
    }
    return bricks;
}

struct BallStart {
    float x, y, vx, vy;
};

// The fixed seed gives both boards the same 100 balls on each call; without that the two times
// could not be compared. Angles from 0.2 to 2.94 radians all have a positive sine, so every ball
// sets off toward the bricks.
std::vector<BallStart> Starts() {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(40.0f, kWidth - 40.0f);
    std::uniform_real_distribution<float> y(40.0f, 380.0f);
    std::uniform_real_distribution<float> angle(0.2f, 2.94f);
    std::vector<BallStart> starts;
    for (int i = 0; i < kBalls; ++i) {
        const float a = angle(random);
        starts.push_back({x(random), y(random), std::cos(a) * kSpeed, std::sin(a) * kSpeed});
    }
    return starts;
}

// Every n-th brick is a trigger (a ray or add-ball brick) when n > 0.
bool IsTrigger(std::size_t index, int every) {
    // The test for a positive value comes first because a modulo by zero is undefined. With every
    // = 9 the 99 bricks give 11 triggers, at indices 0, 9 and so on to 90.
    return every > 0 && index % static_cast<std::size_t>(every) == 0;
}

// The ball of the game in miniature: it reflects itself off what it approaches, inside the step.
class MirrorBall final : public engine::Component {
public:
    // The body is used later without a null check, so the node must have its Rigidbody2D by the
    // time this runs.
    void Awake() override { mBody = GetNode().GetComponent<engine::Rigidbody2D>(); }
    void OnCollisionEnter2D(const engine::Collision2D& c) override {
        // A negative value means the ball moves against the normal, toward the surface. Moving
        // along (0, 3000) with normal (0, -1) gives -3000, and the velocity becomes (0, -3000). A
        // ball already leaving is let be; otherwise a second contact in the same step could turn
        // it back into the brick.
        const float along = engine::Vec2::Dot(velocity, c.normal);
        if (along >= 0.0f) return;
        velocity = velocity - c.normal * (2.0f * along);
        mBody->SetVelocity(velocity);
    }
    // Writes the ball's own velocity once more when the contact ends, so that whatever the solver
    // left in the body does not change its speed or direction.
    void OnCollisionExit2D(const engine::Collision2D&) override { mBody->SetVelocity(velocity); }
    engine::Vec2 velocity;

private:
    engine::Rigidbody2D* mBody = nullptr;
};

// The board built from the engine's nodes and components, with the same walls, bricks and balls as
// BareBoard. The layer rules and the current world are static state, so the constructor sets them
// and just one such board can be current at a time.
class OurBoard {
public:
    explicit OurBoard(int triggerEvery) {
        engine::PhysicsLayers::Reset();
        engine::PhysicsLayers::SetLayerCollision(kBallLayer, kBallLayer, false);
        engine::PhysicsWorld::SetCurrent(&mWorld);
        for (const Rect& r : Walls()) Box("bounds", r, kWallLayer, false);
        const auto bricks = Bricks();
        for (std::size_t i = 0; i < bricks.size(); ++i)
            Box("Brick", bricks[i], kBrickLayer, IsTrigger(i, triggerEvery));
        for (const BallStart& s : Starts()) {
            engine::Node& ball = mScene.Root().CreateChild("Ball-");
            ball.Transform().localPosition = {s.x, s.y};
            auto& body = ball.AddComponent<engine::Rigidbody2D>();
            body.SetBullet(true);
            body.SetSleepingAllowed(false);
            body.SetReactsInContact(true);
            auto& circle = ball.AddComponent<engine::CircleCollider2D>();
            circle.SetRadius(kRadius);
            circle.SetLayer(kBallLayer);
            // The same three values as the friction, restitution and density of BareBoard's ball
            // fixture.
            circle.SetMaterial({0.0f, 1.0f, 1.0f});
            auto& mirror = ball.AddComponent<MirrorBall>();
            // The component and the body both need the starting velocity: MirrorBall reflects its
            // own copy and writes that over the body's.
            mirror.velocity = {s.vx, s.vy};
            body.SetVelocity(mirror.velocity);
        }
    }
    // Runs before the members are destroyed, so the current world never points at a dead one.
    ~OurBoard() { engine::PhysicsWorld::SetCurrent(nullptr); }

    void Step() { mWorld.Step(kDt); }
    engine::PhysicsWorld& World() { return mWorld; }

private:
    void Box(const char* name, const Rect& r, int layer, bool trigger) {
        engine::Node& node = mScene.Root().CreateChild(name);
        node.Transform().localPosition = {r.x, r.y};
        node.Transform().sizeDelta = {r.w, r.h};
        auto& box = node.AddComponent<engine::BoxCollider2D>();
        box.SetLayer(layer);
        box.SetTrigger(trigger);
    }

    // Declared before the scene and therefore destroyed after it: the nodes and their colliders go
    // while the world still exists.
    engine::PhysicsWorld mWorld;
    engine::Scene mScene;
};

// The yardstick: the same bodies straight in Box2D, with lengths and speeds divided by 100, so
// that 3000 becomes 30.
class BareBoard {
public:
    explicit BareBoard(int triggerEvery) : mWorld(b2Vec2(0.0f, 0.0f)) {
        mWorld.SetContactListener(&mListener);
        for (const Rect& r : Walls()) Box(r, false);
        const auto bricks = Bricks();
        for (std::size_t i = 0; i < bricks.size(); ++i) Box(bricks[i], IsTrigger(i, triggerEvery));
        for (const BallStart& s : Starts()) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.bullet = true;
            def.allowSleep = false;
            def.position = {s.x / 100.0f, s.y / 100.0f};
            def.linearVelocity = {s.vx / 100.0f, s.vy / 100.0f};
            // The ball's index in the listener's flights, read before the push so that the first
            // ball gets 0. An index stays good when the vector grows, where a pointer to an
            // element would not.
            def.userData.pointer = mListener.flights.size();
            mListener.flights.push_back({def.linearVelocity});
            b2CircleShape circle;
            circle.m_radius = kRadius / 100.0f;
            b2FixtureDef fixture;
            fixture.shape = &circle;
            fixture.friction = 0.0f;
            fixture.restitution = 1.0f;
            // Box2D never collides two fixtures that share a negative group, so the balls ignore
            // one another here too.
            fixture.filter.groupIndex = -1;
            fixture.density = 1.0f;
            mWorld.CreateBody(&def)->CreateFixture(&fixture);
        }
    }

    void Step() { mWorld.Step(kDt, 8, 3); }

private:
    void Box(const Rect& r, bool trigger) {
        b2BodyDef def;
        def.position = {r.x / 100.0f, r.y / 100.0f};
        b2PolygonShape shape;
        // SetAsBox takes half extents, hence 200 and not 100: a 90-unit brick gives 0.45. The body
        // stays static, the default type.
        shape.SetAsBox(r.w / 200.0f, r.h / 200.0f);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.isSensor = trigger;
        mWorld.CreateBody(&def)->CreateFixture(&fixture);
    }

    b2World mWorld;
    bench::BareListener mListener;
};

// Steps both worlds in turn, so that both see the same machine state; the benchmark's time is ours.
void StepBoards(benchmark::State& state, int triggerEvery) {
    using Clock = std::chrono::steady_clock;
    auto ours = std::make_unique<OurBoard>(triggerEvery);
    BareBoard bare(triggerEvery);
    // Two simulated seconds, untimed, carry the balls up among the bricks before anything is
    // measured.
    for (int i = 0; i < 120; ++i) {
        ours->Step();
        bare.Step();
    }
    Clock::duration ourTime{};
    Clock::duration bareTime{};
    std::uint64_t allocs = 0;
    for (auto _ : state) {
        // The allocation count is read outside the timed span and again before the bare step, so
        // it covers our step alone.
        const std::uint64_t before = bench::AllocCount();
        const auto t0 = Clock::now();
        ours->Step();
        const auto t1 = Clock::now();
        allocs += bench::AllocCount() - before;
        bare.Step();
        const auto t2 = Clock::now();
        ourTime += t1 - t0;
        bareTime += t2 - t1;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const auto steps = static_cast<double>(state.iterations());
    const double ourUs = std::chrono::duration<double, std::micro>(ourTime).count() / steps;
    const double bareUs = std::chrono::duration<double, std::micro>(bareTime).count() / steps;
    state.counters["ours_us"] = ourUs;
    state.counters["box2d_us"] = bareUs;
    // Above 1 our layer is slower than bare Box2D; 1.5 means half as much time again.
    state.counters["vs_box2d"] = ourUs / bareUs;
    state.counters["allocs"] = static_cast<double>(allocs) / steps;
}

void Step100Balls(benchmark::State& state) {
    StepBoards(state, 0);
}
BENCHMARK(Step100Balls)->Name("Physics/Step100Balls")->UseManualTime()->Unit(benchmark::kMicrosecond);

// One brick in nine is a trigger, so every ball's path is swept against triggers each step.
void Step100BallsWithTriggers(benchmark::State& state) {
    StepBoards(state, 9);
}
BENCHMARK(Step100BallsWithTriggers)
    ->Name("Physics/Step100BallsWithTriggers")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The aiming line's cast: from the launch point, unlimited, against walls and bricks, in a spread of
// directions.
void CircleCastBoard(benchmark::State& state) {
    // This board is never stepped: the balls stay at their starts, and the mask leaves their layer
    // out of the cast.
    OurBoard board(9);
    const std::uint32_t mask = (1u << kWallLayer) | (1u << kBrickLayer);
    const std::uint64_t before = bench::AllocCount();
    int i = 0;
    for (auto _ : state) {
        // Dividing by 63 makes the 64 directions reach both ends of the range: index 0 gives 0.2
        // and index 63 gives 2.94.
        const float angle = 0.2f + 2.74f * static_cast<float>(i++ % 64) / 63.0f;
        auto hit = board.World().CircleCast({540.0f, kRadius}, kRadius, {std::cos(angle), std::sin(angle)},
                                            std::numeric_limits<float>::infinity(), mask);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["allocs"] =
        static_cast<double>(bench::AllocCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(CircleCastBoard)->Name("Physics/CircleCastBoard");

}  // namespace
