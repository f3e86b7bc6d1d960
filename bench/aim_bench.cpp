// One aim update of the player's line in gold mode over the vertical-corridor scenario board, where lines
// bounce between the corridor's bricks and the walls: up to six circle casts through the physics scene and
// the markers re-laid from their pools. The aims sweep the board.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "board/AimingLine.h"
#include "board/BrickGame.h"
#include "board/harness/BoardSimulation.h"

namespace {

std::string Scenario(const char* name) {
    std::ifstream in(std::string(REBOUND_SOURCE_DIR) + "/tests/scenarios/" + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void AimUpdate(benchmark::State& state) {
    rebound::BoardSimulation sim(1);
    sim.SetObserving(false);
    sim.StartLevel(Scenario("corridor_vertical.json"), 10);
    // The bricks' bodies reach their cells with the first physics step.
    sim.RunFrame();
    rebound::BrickGame& game = sim.Game();
    rebound::AimingLine& line = *game.m_AimingLine;
    std::vector<engine::Vec2> aims;
    for (int i = 0; i < 97; ++i) {
        const float t = static_cast<float>(i) / 96.0f;
        aims.push_back({10.0f + 1060.0f * t, 40.0f + 360.0f * static_cast<float>(i % 5)});
    }
    line.OnPointerDown(aims.front(), game.mEmissionX);
    // Every aim of the sweep once, so that the pools hold as many markers as the longest line needs.
    for (const engine::Vec2 aim : aims) line.OnDrag(aim, game.mEmissionX);

    std::size_t next = 0;
    std::uint64_t bounces = 0;
    std::uint64_t markers = 0;
    std::uint64_t mostBounces = 0;
    const std::uint64_t allocsBefore = bench::AllocCount();
    for (auto _ : state) {
        line.OnDrag(aims[next], game.mEmissionX);
        next = next + 1 == aims.size() ? 0 : next + 1;
        benchmark::DoNotOptimize(line.shootTarget());
        std::uint64_t these = 0;
        for (const auto& marker : line.Markers()) these += marker.bounceBall ? 1 : 0;
        bounces += these;
        mostBounces = std::max(mostBounces, these);
        markers += line.Markers().size();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["allocs"] = static_cast<double>(bench::AllocCount() - allocsBefore) / n;
    // A cast per bounce, and one more for the cast that ends the line.
    state.counters["casts"] = static_cast<double>(bounces) / n + 1.0;
    state.counters["max_casts"] = static_cast<double>(mostBounces + 1);
    state.counters["markers"] = static_cast<double>(markers) / n;
}
BENCHMARK(AimUpdate)->Name("Aim/Update")->Unit(benchmark::kMicrosecond);

}  // namespace
