// A frame of play with the board full and 100 balls in flight: the update (physics steps, contacts and
// their sparks, the scene's components, routines) with an aiming line re-laid every frame, plus building
// the draw list of the whole screen. The floor is made a plain wall so that no ball lands and the count
// stays at 100; bricks are numbered high enough that none breaks. The software raster of the 1080x1920
// frame is timed apart (raster_ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "bench/bench_support.h"
#include "board/AimingLine.h"
#include "board/Ball.h"
#include "board/BoardScene.h"
#include "board/BrickGame.h"
#include "board/harness/BoardSimulation.h"
#include "engine/core/Node.h"
#include "engine/render/DrawList.h"
#include "engine/render/OffscreenTarget.h"
#include "screens/PlaySheetScreen.h"

namespace {

constexpr int kBalls = 100;
constexpr int kFullLines = 10;
constexpr int kFrames = 600;

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1));
    return values[index];
}

void FullBoard100(benchmark::State& state) {
    const std::string sheet = bench::FullBoardSheet(kFullLines);
    rebound::BoardSimulation sim(1);
    sim.SetObserving(false);
    sim.StartLevel(sheet, kBalls);
    rebound::PlaySheetScreen::Build(sim, sheet, kBalls, "full");
    rebound::BrickGame& game = sim.Game();
    game.GetNode().FindDirectChild(rebound::BrickGameBase::BoundsBottomName)->SetName("bounds_floor");
    // Two physics steps apart, so the stream is in the air within two seconds.
    game.m_BallInterval = 0.034f;
    game.StartShooting({330.0f, 1000.0f});
    const auto flying = [&game] {
        return std::count_if(game.mBalls.begin(), game.mBalls.end(),
                             [](const rebound::Ball* b) { return b->state == rebound::BallState::Shooting; });
    };
    for (int i = 0; i < 1200 && flying() < kBalls; ++i) sim.RunFrame();
    // A few more seconds spread the stream over the open rows and fill the spark pools.
    for (int i = 0; i < 240; ++i) sim.RunFrame();

    rebound::AimingLine& line = *game.m_AimingLine;
    std::vector<engine::Vec2> aims;
    for (int i = 0; i < 60; ++i) aims.push_back({40.0f + 1000.0f * static_cast<float>(i) / 59.0f, 900.0f});
    line.OnPointerDown(aims.front(), game.mEmissionX);
    engine::Node& root = sim.Canvas().Root();
    engine::OffscreenTarget target;
    engine::DrawListBuilder builder;
    builder.Build(root);  // the buffers grow to the screen once

    std::vector<double> frames;
    frames.reserve(kFrames);
    double update = 0.0;
    double drawList = 0.0;
    double raster = 0.0;
    std::size_t commands = 0;
    std::uint64_t updateAllocs = 0;
    std::uint64_t drawListAllocs = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        const std::uint64_t allocsBefore = bench::AllocCount();
        const double t0 = bench::ThreadSeconds();
        sim.RunFrame();
        line.OnDrag(aims[next], game.mEmissionX);
        const double t1 = bench::ThreadSeconds();
        const std::uint64_t allocsBetween = bench::AllocCount();
        const engine::DrawList& list = builder.Build(root);
        const double t2 = bench::ThreadSeconds();
        updateAllocs += allocsBetween - allocsBefore;
        drawListAllocs += bench::AllocCount() - allocsBetween;
        target.Draw(list);
        const double t3 = bench::ThreadSeconds();
        next = next + 1 == aims.size() ? 0 : next + 1;
        update += t1 - t0;
        drawList += t2 - t1;
        raster += t3 - t2;
        commands += list.size();
        frames.push_back(t2 - t0);
        state.SetIterationTime(t2 - t0);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["p99_ms"] = Percentile(frames, 0.99) * 1e3;
    state.counters["update_ms"] = update / n * 1e3;
    state.counters["drawlist_ms"] = drawList / n * 1e3;
    state.counters["raster_ms"] = raster / n * 1e3;
    state.counters["draw_commands"] = static_cast<double>(commands) / n;
    state.counters["update_allocs"] = static_cast<double>(updateAllocs) / n;
    state.counters["drawlist_allocs"] = static_cast<double>(drawListAllocs) / n;
    state.counters["balls_flying"] = static_cast<double>(flying());
}
BENCHMARK(FullBoard100)
    ->Name("Frame/FullBoard100")
    ->UseManualTime()
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond);

}  // namespace
