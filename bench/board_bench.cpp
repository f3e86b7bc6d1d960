// A 100-ball shot at the dense 9-row scenario board, simulated to completion by the real game loop on the
// fake clock, against a bare Box2D world that mirrors it step by step: the same walls and bricks, each ball
// added when ours is launched with its position and velocity and removed when ours lands, bricks removed
// when ours break and moved when ours move (the move-down: a plain Box2D game moves its brick bodies too,
// which costs Box2D itself the same re-insertion and new-pair search as ours), reflected by hand in its
// listener the way a plain Box2D game would.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "bench/alloc_counter.h"
#include "bench/bare_mirror.h"
#include "bench/bench_support.h"
#include "board/BrickGame.h"
#include "board/harness/BoardSimulation.h"

namespace {

constexpr int kBalls = 100;

std::string Scenario(const char* name) {
    std::ifstream in(std::string(REBOUND_SOURCE_DIR) + "/tests/scenarios/" + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void OneShot100(benchmark::State& state) {
    const std::string sheet = Scenario("dense_9rows.json");
    rebound::BoardSimulation sim(1);
    sim.SetObserving(false);
    sim.SetTimingSteps(true);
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
        bench::BareMirror bare(sim.Game());
        state.ResumeTiming();
        // Only our side counts: the mirror's own bookkeeping allocates as balls come and go.
        std::uint64_t allocsBefore = bench::AllocCount();
        sim.Game().StartShooting(target);
        allocs += bench::AllocCount() - allocsBefore;
        int frames = 0;
        while (running()) {
            allocsBefore = bench::AllocCount();
            const double t0 = bench::ThreadSeconds();
            sim.RunFrame();
            const double t1 = bench::ThreadSeconds();
            allocs += bench::AllocCount() - allocsBefore;
            ourSeconds += t1 - t0;
            state.PauseTiming();
            bare.Sync(sim.Game());
            const double t2 = bench::ThreadSeconds();
            bare.Step();
            bareSeconds += bench::ThreadSeconds() - t2;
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
