// The level select as the game shows it, on a path of 200 levels (the shipped ones repeated), scrolled back
// and forth a step each frame; a frame is the application's logic and the draw list (the raster is the
// renderer's own benchmark).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/GameMain.h"
#include "bench/alloc_counter.h"
#include "bench/bench_support.h"
#include "content/LevelData.h"
#include "engine/app/GameLoop.h"
#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/widgets/ScrollView.h"
#include "screens/guide/FirstLevelGuide.h"
#include "screens/levelselect/DailyBonus.h"
#include "services/GameData.h"
#include "services/TimeUtil.h"
#include "ui/SceneUtil.h"

namespace {

constexpr float kScrollPerFrame = 37.0f;
constexpr int kEntries = 200;
constexpr float kFrameSeconds = 1.0f / 60.0f;

void LevelSelectFrame(benchmark::State& state) {
    bench::AppScope scope;
    std::uint64_t& frames = scope.frames;
    {
        rebound::GameMain root({});
        auto& levels = rebound::LevelData::Instance().dataMap;
        const int shipped = static_cast<int>(levels.Size());
        for (int id = shipped + 1; id <= kEntries; ++id) {
            rebound::LevelData row = *levels.Find((id - 1) % shipped + 1);
            row.id = id;
            levels.Set(id, row);
        }
        // A player past the first-level guide (every player after level 1), whose mask is gone.
        rebound::GameData::GetInstance().SetBool(rebound::FirstLevelGuide::FLAG, false);
        // Today's bonus taken: its popup would cover the list.
        rebound::GameData::GetInstance().SetLong(rebound::DailyBonus::LAST_DAILY_BONUS_TIME,
                                                 rebound::TimeUtil::GetNowTimeStamp());
        const auto frame = [&] {
            ++frames;
            root.Loop().RunFrame(kFrameSeconds);
        };
        for (int i = 0; i < 3; ++i) frame();
        auto* scroll = rebound::SceneUtil::FindChildComponent<engine::ScrollView>(&root.Canvas(), "list");
        engine::DrawListBuilder builder;
        float offset = 0.0f;
        float direction = 1.0f;
        const auto step = [&] {
            const float range = std::max(1.0f, scroll->ContentSize().y - scroll->ViewportSize().y);
            offset += direction * kScrollPerFrame;
            if (offset > range || offset < 0.0f) {
                direction = -direction;
                offset = std::clamp(offset, 0.0f, range);
            }
            scroll->SetVerticalNormalizedPosition(1.0f - offset / range);
            frame();
            benchmark::DoNotOptimize(builder.Build(root.GetScene().Root()).size());
        };
        // Warm: a full sweep grows every pool and buffer to its size.
        const float range = scroll->ContentSize().y - scroll->ViewportSize().y;
        for (int i = 0; i < 2 * static_cast<int>(range / kScrollPerFrame) + 2; ++i) step();
        std::vector<double> frameMs;
        frameMs.reserve(1 << 20);
        const std::uint64_t allocsBefore = bench::AllocCount();
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            step();
            const auto end = std::chrono::steady_clock::now();
            if (frameMs.size() < frameMs.capacity())
                frameMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        }
        const auto allocs = static_cast<double>(bench::AllocCount() - allocsBefore);
        std::sort(frameMs.begin(), frameMs.end());
        state.counters["p99_ms"] = frameMs.empty() ? 0.0 : frameMs[frameMs.size() * 99 / 100];
        state.counters["allocs_per_frame"] = allocs / static_cast<double>(state.iterations());
        state.counters["levels"] = static_cast<double>(rebound::LevelData::Instance().dataMap.Size());
    }
}
BENCHMARK(LevelSelectFrame)->Name("UI/LevelSelectFrame")->Unit(benchmark::kMicrosecond);

}  // namespace
