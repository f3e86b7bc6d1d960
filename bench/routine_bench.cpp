#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/alloc_counter.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"

namespace {

engine::Routine EveryFrame() {
    while (true) co_await engine::NextFrame{};
}

// Frames of N routines that each wait for the next frame: the cost of one resume, and the heap allocations
// per resume.
void RoutineResume(benchmark::State& state) {
    auto& scheduler = engine::RoutineScheduler::Instance();
    scheduler.Reset();
    engine::Time::Reset();
    const auto count = state.range(0);
    const int owner = 0;
    for (std::int64_t i = 0; i < count; ++i) scheduler.Start(&owner, EveryFrame());

    const std::uint64_t before = bench::AllocCount();
    for (auto _ : state) {
        engine::Time::BeginFrame(engine::Time::FIXED_DELTA_TIME);
        scheduler.OnFrame();
    }
    const auto resumes = static_cast<double>(state.iterations() * count);
    state.counters["allocs"] = static_cast<double>(bench::AllocCount() - before) / resumes;
    state.SetItemsProcessed(state.iterations() * count);
    scheduler.StopAll(&owner);
}
BENCHMARK(RoutineResume)->Name("Routine/Resume")->Arg(100)->Arg(1000);

}  // namespace
