#include <benchmark/benchmark.h>

#include <string_view>
#include <vector>

#include "bench/alloc_counter.h"
#include "ui/EventDispatcher.h"

namespace {

using rebound::EventDispatcher;

struct CountingReceiver {
    int calls = 0;
    void OnEvent() { benchmark::DoNotOptimize(++calls); }
};

// One trigger of an event with ten listeners, as a round end reaches the panels, items and effects.
void EventsTrigger10(benchmark::State& state) {
    constexpr std::string_view name = "Bench.Trigger10";
    std::vector<CountingReceiver> receivers(10);
    for (auto& r : receivers) {
        EventDispatcher::AddEventListener(name, EventDispatcher::Func::Of<&CountingReceiver::OnEvent>(&r));
    }
    const std::uint64_t before = bench::AllocCount();
    for (auto _ : state) EventDispatcher::TriggerEvent(name);
    const auto allocs = static_cast<double>(bench::AllocCount() - before);
    state.counters["allocs"] = allocs / static_cast<double>(state.iterations());
    // The registry outlives this run; the next run of the benchmark starts from the same chain.
    for (auto& r : receivers) {
        EventDispatcher::RemoveEventListener(name, EventDispatcher::Func::Of<&CountingReceiver::OnEvent>(&r));
    }
}
BENCHMARK(EventsTrigger10)->Name("Events/Trigger10");

}  // namespace
