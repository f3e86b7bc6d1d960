// Whole rounds of the board as `rebound sim` plays them (the escape and embedding watch on), at scale, side
// by side with a bare Box2D world of the same bodies and launches; and a long Classic game that must stay the
// same size.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <string>

#include "app/commands/BoardSource.h"
#include "app/commands/ItemUses.h"
#include "bench/bare_mirror.h"
#include "board/BrickGame.h"
#include "board/harness/BoardSimulation.h"
#include "board/skilleffects/LevelCompletion.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/resources/ResourceStore.h"
#include "ui/ResourceManager.h"
#include "ui/SceneUtil.h"

namespace {

using rebound::BoardSimulation;
using rebound::BrickGame;
using rebound::GameMode;
using rebound::GameState;

// The dense level of the shipped table, and its recorded first shot.
constexpr int kDenseLevel = 12;
constexpr engine::Vec2 kDenseShot{849.0f, 966.1f};
constexpr engine::Vec2 kOneShotShot{700.0f, 1000.0f};
constexpr int kClearLastRowItem = 100;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

/// The shipped content, loaded once: the level table, the items and the skills of the special bricks.
void LoadContent() {
    static const bool loaded = [] {
        engine::ResourceStore::SetRoot(std::string(REBOUND_SOURCE_DIR) + "/assets");
        rebound::ResourceManager::ResetCache();
        return !rebound::PrepareBoardCommand().has_value();
    }();
    if (!loaded) throw std::runtime_error("the shipped content did not load");
}

bool Busy(const BrickGame& game) {
    return game.mGameState == GameState::Shootting || game.mGameState == GameState::Pause ||
           game.mGameState == GameState::MoveDown;
}

// Args: the board (0 the dense level, 1 the one-shot board) and the balls of the shot. Each frame of ours
// and each step of the bare world is timed on its own by the monotonic clock, which costs some twenty
// nanoseconds a read; the mirror's bookkeeping in between is not timed.
void Round(benchmark::State& state) {
    LoadContent();
    const bool oneShot = state.range(0) == 1;
    const int balls = static_cast<int>(state.range(1));
    // Built as `rebound sim` builds its board: no frame of it is drawn.
    BoardSimulation sim(1, BoardSimulation::Clock::Fake, BoardSimulation::Frames::NeverDrawn);
    BrickGame& game = sim.Game();
    double ourSeconds = 0.0;
    double bareSeconds = 0.0;
    double simSeconds = 0.0;
    int embedded = 0;
    int rounds = 0;
    for (auto _ : state) {
        if (oneShot) {
            sim.StartMode(GameMode::OneShoot);
        } else if (!sim.StartLevelId(kDenseLevel)) {
            state.SkipWithError("level 12 did not start");
            return;
        }
        game.mBallCount = balls;
        game.m_BallCountExtra = 0;
        bench::BareMirror bare(game);
        double ours = 0.0;
        double theirs = 0.0;
        auto t0 = Clock::now();
        game.StartShooting(oneShot ? kOneShotShot : kDenseShot);
        ours += Seconds(Clock::now() - t0);
        int frames = 0;
        while (Busy(game)) {
            t0 = Clock::now();
            sim.RunFrame();
            ours += Seconds(Clock::now() - t0);
            bare.Sync(game);
            t0 = Clock::now();
            bare.Step();
            theirs += Seconds(Clock::now() - t0);
            ++frames;
        }
        state.SetIterationTime(ours);
        ourSeconds += ours;
        bareSeconds += theirs;
        embedded += sim.Embedded();
        simSeconds += frames / 60.0;
        ++rounds;
    }
    state.counters["our_ms_per_round"] = 1e3 * ourSeconds / rounds;
    state.counters["box2d_ms_per_round"] = 1e3 * bareSeconds / rounds;
    // Our whole frames (physics step, contact routing, the balls' and bricks' reactions, the glide home,
    // routines, the scene's walks and the watch) against the bare world's steps.
    state.counters["vs_box2d"] = ourSeconds / bareSeconds;
    state.counters["sim_seconds_per_round"] = simSeconds / rounds;
    state.counters["embedded_steps"] = embedded;
}
BENCHMARK(Round)
    ->Name("Board/Round")
    ->ArgNames({"oneshot", "balls"})
    ->Args({0, 100})
    ->Args({0, 1000})
    ->Args({0, 3000})
    ->Args({1, 100})
    ->Args({1, 1000})
    ->Args({1, 3000})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

std::size_t NodeCount(const engine::Node& node) {
    std::size_t count = 1;
    for (const auto& child : node.Children()) count += NodeCount(*child);
    return count;
}

bool Parked(const engine::Node& brick) {
    // The offset scheme hides a pooled brick far above the board.
    return brick.Transform().localPosition.y >= rebound::SceneUtil::VISIBLE_Y;
}

// Nodes that take part in the scene now: active, and not parked in a pool by the offset scheme. What a pool
// keeps warm for later is not counted.
std::size_t LiveNodeCount(const engine::Node& node) {
    if (!node.ActiveSelf() || Parked(node)) return 0;
    std::size_t count = 1;
    for (const auto& child : node.Children()) count += LiveNodeCount(*child);
    return count;
}

// The sum of count over every brick the board has made, on the board or parked in its pool.
template <typename Count>
std::size_t OverBricks(const BrickGame& game, Count count) {
    std::size_t sum = 0;
    if (!game.m_BrickContainer) return sum;
    for (const auto& child : game.m_BrickContainer->Children()) sum += count(*child);
    return sum;
}

// Nodes of the bricks parked in their pools.
std::size_t PooledBrickNodes(const BrickGame& game) {
    return OverBricks(game, [](const engine::Node& brick) { return Parked(brick) ? NodeCount(brick) : 0; });
}

// Live nodes of the bricks on the board now.
std::size_t LiveBrickNodes(const BrickGame& game) {
    return OverBricks(game, LiveNodeCount);
}

// Bricks on the board now, broken ones that wait for the move-down included.
std::size_t BricksInPlay(const BrickGame& game) {
    return OverBricks(game, [](const engine::Node& brick) -> std::size_t { return Parked(brick) ? 0 : 1; });
}

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A thousand rounds of Classic, the last row cleared by the item before every shot. The ball count is held
// at thirty, so that every round asks the same work of the board and whatever grows is the board's own; the
// rows' numbers still outgrow thirty balls after some three hundred rounds, and then a new Classic game
// starts on the same board and the rounds count on. Every brick made stays (in play or parked in the pool of
// its type), so the bricks made so far and the most the board held at once explain the node counts.
// With sweep 0 every shot takes one aim, so the add-ball bricks it never reaches pile up until the board is
// full of them; with sweep 1 the aim walks across the board from shot to shot, as a player's does, and the
// board stays as full as a played game.
void Classic1000Rounds(benchmark::State& state) {
    LoadContent();
    constexpr int kRounds = 1000;
    constexpr int kBallsPerRound = 30;
    const bool sweep = state.range(0) != 0;
    for (auto _ : state) {
        BoardSimulation sim(1);
        BrickGame& game = sim.Game();
        rebound::ItemCaster caster;
        sim.StartMode(GameMode::Classic);
        const engine::Node& root = engine::Scene::Current()->Root();
        double firstHundred = 0.0;
        double lastHundred = 0.0;
        int games = 1;
        std::size_t mostInPlay = 0;
        for (int round = 1; round <= kRounds; ++round) {
            const double t0 = bench::ThreadSeconds();
            if (game.mGameState != GameState::Aiming) {
                sim.StartMode(GameMode::Classic);
                ++games;
            }
            caster.Cast(game, kClearLastRowItem);
            while (game.mGameState == GameState::MoveDown || rebound::LevelCompletion::IsPending(game))
                sim.RunFrame();
            if (game.mGameState == GameState::Aiming) {
                game.mBallCount = kBallsPerRound;
                game.m_BallCountExtra = 0;
                const float x = sweep ? 150.0f + static_cast<float>((round * 337) % 780) : 300.0f;
                sim.PlayShot({x, 1300.0f}, 600.0);
            }
            const double spent = bench::ThreadSeconds() - t0;
            mostInPlay = std::max(mostInPlay, BricksInPlay(game));
            if (round <= 100) firstHundred += spent;
            if (round > kRounds - 100) lastHundred += spent;
            if (round == 10 || round == 100 || round == 300 || round == 1000) {
                const std::string at = std::to_string(round);
                const auto nodes = static_cast<double>(NodeCount(root));
                const auto pooled = static_cast<double>(PooledBrickNodes(game));
                state.counters["nodes_" + at] = nodes;
                const auto live = static_cast<double>(LiveNodeCount(root));
                state.counters["live_nodes_" + at] = live;
                // What is live besides the bricks on the board: the board's frame, the balls, the effects.
                state.counters["live_nodes_besides_bricks_" + at] =
                    live - static_cast<double>(LiveBrickNodes(game));
                state.counters["bricks_in_play_" + at] = static_cast<double>(BricksInPlay(game));
                state.counters["pooled_brick_nodes_" + at] = pooled;
                state.counters["nodes_in_play_" + at] = nodes - pooled;
                state.counters["bricks_made_" + at] =
                    static_cast<double>(game.m_BrickContainer->ChildCount());
                state.counters["rss_mb_" + at] = ResidentMegabytes();
                // The board's containers that can grow: the bricks with their pools, the ball pool, the
                // beams and ray effects, the brick effects lent while they play.
                for (const auto& part : game.m_BrickContainer->Parent()->Children()) {
                    const std::string& name = part->Name();
                    if (name == "bricks" || name == "balls" || name == "effectContainer" ||
                        name == "brickEffects")
                        state.counters["nodes_" + name + "_" + at] = static_cast<double>(NodeCount(*part));
                }
            }
        }
        state.counters["games"] = games;
        state.counters["most_bricks_in_play"] = static_cast<double>(mostInPlay);
        state.counters["nodes_growth_10_to_1000"] = state.counters["nodes_1000"] - state.counters["nodes_10"];
        state.counters["live_growth_10_to_1000"] =
            state.counters["live_nodes_1000"] - state.counters["live_nodes_10"];
        state.counters["live_besides_bricks_growth_10_to_1000"] =
            state.counters["live_nodes_besides_bricks_1000"] - state.counters["live_nodes_besides_bricks_10"];
        state.counters["in_play_growth_10_to_1000"] =
            state.counters["nodes_in_play_1000"] - state.counters["nodes_in_play_10"];
        state.counters["ms_per_round_first_100"] = 10.0 * firstHundred;
        state.counters["ms_per_round_last_100"] = 10.0 * lastHundred;
        state.counters["peak_rss_mb"] = PeakResidentMegabytes();
    }
}
BENCHMARK(Classic1000Rounds)
    ->Name("Board/Classic1000Rounds")
    ->ArgName("sweep")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
