#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/storage/KeyValueStorage.h"

namespace {

// A set followed by a get, on a real file in WAL mode: what a gem change or a flag costs the game.
void SetIntGetInt(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "rebound-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) throw std::runtime_error("mkdtemp failed");
    {
        auto storage = engine::KeyValueStorage::Open(std::filesystem::path(dir) / "player.db");
        for (int i = 0; i < 200; ++i) storage->SetInt("key" + std::to_string(i), i);
        int value = 0;
        for (auto _ : state) {
            storage->SetInt("gems", value);
            benchmark::DoNotOptimize(value = storage->GetInt("gems") + 1);
        }
    }
    std::filesystem::remove_all(dir);
}

BENCHMARK(SetIntGetInt)->Name("Storage/SetIntGetInt")->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
