// The game screen as a player sees it mid-shot: a full board, 100 balls in flight, the top bar and the
// item bar (kept shown through the flight, where the game shows the collect button, so that its buttons
// are in the frame). A frame is the application's logic (input, physics, the screens' components,
// routines, animations) and the draw list of the whole scene; the raster is the renderer's own benchmark.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/GameMain.h"
#include "bench/alloc_counter.h"
#include "bench/bench_support.h"
#include "board/Ball.h"
#include "board/BrickGame.h"
#include "engine/app/GameLoop.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"
#include "screens/GameScreen.h"
#include "screens/game/BrickGamePanels.h"
#include "ui/layers/LayerDef.h"

namespace {

constexpr int kBalls = 100;
constexpr int kFullLines = 10;
constexpr float kFrameSeconds = 1.0f / 60.0f;

void GameScreenFrame(benchmark::State& state) {
    bench::AppScope scope;
    std::uint64_t& frames = scope.frames;
    {
        rebound::GameMain root({});
        const auto frame = [&] {
            ++frames;
            root.Loop().RunFrame(kFrameSeconds);
        };
        for (int i = 0; i < 3; ++i) frame();
        root.PushLayer(
            rebound::LayerDef::BRICK_GAME, false,
            rebound::Message{
                rebound::GameScreen::START_LEVEL, 1, static_cast<int>(rebound::GameMode::Normal), {}});
        for (int i = 0; i < 60; ++i) frame();
        // Past the preview, then the full board in place of level 1.
        root.PopLayer(false);
        auto* screen = dynamic_cast<rebound::GameScreen*>(root.GetCurrentLayer());
        rebound::BrickGame& game = screen->Game();
        const std::string sheet = bench::FullBoardSheet(kFullLines);
        game.sheetSource = [&sheet](const std::string&) { return std::optional<std::string>(sheet); };
        game.StartGame(rebound::GameMode::Normal, std::string("full"));
        game.ReallyStart();
        game.mBallCount = kBalls;
        frame();
        // No ball lands: the count stays at 100 for as long as the benchmark runs.
        game.GetNode().FindDirectChild(rebound::BrickGameBase::BoundsBottomName)->SetName("bounds_floor");
        game.m_BallInterval = 0.034f;
        game.StartShooting({330.0f, 1000.0f});
        screen->Panels().ShowView(rebound::BrickGamePanels::BottomView::Items);
        const auto flying = [&game] {
            return std::count_if(game.mBalls.begin(), game.mBalls.end(), [](const rebound::Ball* b) {
                return b->state == rebound::BallState::Shooting;
            });
        };
        for (int i = 0; i < 1200 && flying() < kBalls; ++i) frame();
        for (int i = 0; i < 240; ++i) frame();

        engine::Node& scene = root.GetScene().Root();
        engine::DrawListBuilder builder;
        builder.Build(scene);
        std::vector<double> frameMs;
        frameMs.reserve(1 << 16);
        const std::uint64_t allocsBefore = bench::AllocCount();
        const std::uint64_t stepsBefore = root.Loop().FixedStepCount();
        std::size_t commands = 0;
        for (auto _ : state) {
            const double t0 = bench::ThreadSeconds();
            frame();
            commands += builder.Build(scene).size();
            const double t1 = bench::ThreadSeconds();
            if (frameMs.size() < frameMs.capacity()) frameMs.push_back((t1 - t0) * 1e3);
            state.SetIterationTime(t1 - t0);
        }
        const double n = static_cast<double>(state.iterations());
        std::sort(frameMs.begin(), frameMs.end());
        state.counters["p99_ms"] = frameMs.empty() ? 0.0 : frameMs[frameMs.size() * 99 / 100];
        state.counters["allocs_per_frame"] = static_cast<double>(bench::AllocCount() - allocsBefore) / n;
        state.counters["draw_commands"] = static_cast<double>(commands) / n;
        state.counters["balls_flying"] = static_cast<double>(flying());
        state.counters["physics_steps_per_frame"] =
            static_cast<double>(root.Loop().FixedStepCount() - stepsBefore) / n;
    }
}
BENCHMARK(GameScreenFrame)
    ->Name("UI/GameScreenFrame")
    ->UseManualTime()
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

}  // namespace
