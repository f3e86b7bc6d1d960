#include "app/commands/LevelPlayers.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "app/commands/BoardCommands.h"
#include "app/commands/BoardJson.h"
#include "app/commands/ForkProbe.h"
#include "board/Brick.h"
#include "board/BrickGame.h"
#include "board/harness/BoardSimulation.h"
#include "board/skilleffects/LevelCompletion.h"

namespace rebound {
namespace {

constexpr double PI = 3.14159265358979323846;
constexpr float AIM_REACH = 1000.0f;
// The fan of the solver's first look, 12° to 168°, and the finer steps tried around its best aim.
constexpr double FAN_FIRST = 12.0;
constexpr double FAN_STEP = 4.0;
constexpr int FAN_COUNT = 40;
constexpr double REFINE[] = {-3.0, -2.0, -1.0, 1.0, 2.0, 3.0};
// The refinement looks around this many of the best aims: points depend finely on the aim.
constexpr std::size_t REFINE_AROUND = 3;
// The coarser fan of the round after, looked at from the best few aims.
constexpr double AHEAD_FIRST = 15.0;
constexpr double AHEAD_STEP = 10.0;
constexpr int AHEAD_COUNT = 16;
constexpr int AHEAD_CANDIDATES = 4;
// The random players aim in this range, as a person dragging anywhere above the launch line does.
constexpr double RANDOM_LOW = 15.0;
constexpr double RANDOM_HIGH = 165.0;
constexpr double WIN_VALUE = 1e9;

bool Busy(const BrickGame& game) {
    return game.mGameState == GameState::MoveDown || LevelCompletion::IsPending(game);
}

/// The lowest row that holds a brick the game waits for or that ends it on the bottom row.
int LowestRow(const BrickGame& game) {
    const int rows = static_cast<int>(game.mBricks.size());
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < game.m_Cols; ++c) {
            const Brick* brick = game.BrickAt(r, c);
            if (brick && !brick->erased && brick->IsAffectGame()) return r;
        }
    }
    return rows;
}

/// Plays one shot to the end of its round with sim's cut, so that a round the players play or try ends as
/// its replay with sim does: a late round can grind bricks of many points for longer than any cap on the
/// whole round, and only ten minutes in which no brick lost a point and no ball came home cut it.
void PlayRound(BoardSimulation& sim, engine::Vec2 target) {
    sim.PlayShotUntilStalled(target, SimCommand::ROUND_TIMEOUT_SECONDS);
}

}  // namespace

bool AimOutcome::Won() const {
    return state == static_cast<int>(GameState::Completed);
}

bool AimOutcome::Lost() const {
    return state == static_cast<int>(GameState::GameOver);
}

bool PlayedGame::Won() const {
    return state == static_cast<int>(GameState::Completed);
}

std::string PlayedGame::ShotsText() const {
    std::string text;
    char buffer[64];
    for (const engine::Vec2 shot : shots) {
        std::snprintf(buffer, sizeof buffer, "%s%.1f,%.1f", text.empty() ? "" : ";", shot.x, shot.y);
        text += buffer;
    }
    return text;
}

std::string PlayedGame::ItemsText() const {
    std::string text;
    for (const ItemUse& use : items) {
        if (!text.empty()) text += ';';
        text += std::to_string(use.itemId) + "@" + std::to_string(use.round);
    }
    return text;
}

LevelPlayer::LevelPlayer(BoardSimulation& sim, PlayerOptions options, std::uint32_t seed)
    : mSim(sim), mOptions(options), mRandom(seed), mStart(std::chrono::steady_clock::now()) {}

engine::Vec2 LevelPlayer::AimAt(float emissionX, double degrees) {
    const double radians = degrees * PI / 180.0;
    // Shots are written with one decimal; rounding here keeps a replay of the text on the same aim.
    const auto tenth = [](double v) { return static_cast<float>(std::round(v * 10.0) / 10.0); };
    return {tenth(emissionX + std::cos(radians) * AIM_REACH), tenth(15.0 + std::sin(radians) * AIM_REACH)};
}

AimOutcome LevelPlayer::PlayAim(BoardSimulation& sim, engine::Vec2 target) {
    PlayRound(sim, target);
    const BrickGame& game = sim.Game();
    AimOutcome outcome;
    outcome.state = static_cast<int>(game.mGameState);
    outcome.rest = game.mBrickRestCount;
    outcome.score = game.mCurrentLevelScore;
    outcome.ballCount = game.mBallCount;
    outcome.emissionX = game.mEmissionX;
    outcome.lowestRow = LowestRow(game);
    return outcome;
}

PlayedGame LevelPlayer::Play(const std::vector<ItemUse>& items) {
    BrickGame& game = mSim.Game();
    ItemCaster caster;
    PlayedGame played;
    for (int round = 1; round <= mOptions.maxRounds && game.mGameState == GameState::Aiming; ++round) {
        for (const ItemUse& use : items) {
            if (use.round != round || game.mGameState != GameState::Aiming) continue;
            caster.Cast(game, use.itemId);
            played.items.push_back(use);
            const int maxFrames =
                static_cast<int>(SimCommand::ROUND_TIMEOUT_SECONDS / BoardSimulation::FRAME_SECONDS);
            for (int frame = 0; Busy(game) && frame < maxFrames; ++frame) mSim.RunFrame();
        }
        if (game.mGameState != GameState::Aiming) break;
        const engine::Vec2 target = Choose();
        played.shots.push_back(target);
        PlayRound(mSim, target);
    }
    played.state = static_cast<int>(game.mGameState);
    played.rounds = game.mRounds;
    played.score = game.mCurrentLevelScore;
    played.stars = game.mLevelStar;
    return played;
}

engine::Vec2 LevelPlayer::Choose() {
    switch (mOptions.model) {
        case PlayerModel::Random: {
            std::uniform_real_distribution<double> angle(RANDOM_LOW, RANDOM_HIGH);
            return AimAt(mSim.Game().mEmissionX, angle(mRandom));
        }
        case PlayerModel::BestOf:
            return ChooseBestOf();
        case PlayerModel::Solver:
            break;
    }
    return ChooseSolver();
}

double LevelPlayer::Value(const AimOutcome& o) const {
    if (o.Won()) return WIN_VALUE + o.score;
    if (o.Lost()) return -WIN_VALUE + o.score * 1e-3;
    // Bricks one or two rows above the bottom line end the game at the next miss.
    const double danger = std::max(0, 3 - o.lowestRow) * 3000.0;
    const double perBrick = mOptions.seekScore ? 40.0 : 1000.0;
    return -o.rest * perBrick + o.score * 0.5 - danger;
}

std::vector<AimOutcome> LevelPlayer::Try(const std::vector<engine::Vec2>& targets, bool lookAhead) {
    const int jobs = mOptions.jobs;
    const std::function<AimOutcome(int)> trial = [&](int i) {
        AimOutcome outcome = PlayAim(mSim, targets[static_cast<std::size_t>(i)]);
        if (!lookAhead || outcome.state != static_cast<int>(GameState::Aiming)) return outcome;
        std::vector<engine::Vec2> next;
        for (int k = 0; k < AHEAD_COUNT; ++k)
            next.push_back(AimAt(outcome.emissionX, AHEAD_FIRST + AHEAD_STEP * k));
        // Inside a copy the next round's trials run one at a time: the copies of this round fill the cores.
        const auto further = ForkProbe::Run<AimOutcome>(static_cast<int>(next.size()), 1, [&](int j) {
            return PlayAim(mSim, next[static_cast<std::size_t>(j)]);
        });
        outcome.ahead = -2.0 * WIN_VALUE;
        for (const auto& f : further) {
            if (f) outcome.ahead = std::max(outcome.ahead, Value(*f));
        }
        outcome.looked = true;
        return outcome;
    };
    const auto results = ForkProbe::Run<AimOutcome>(static_cast<int>(targets.size()), jobs, trial);
    std::vector<AimOutcome> outcomes;
    outcomes.reserve(results.size());
    for (const auto& r : results) {
        AimOutcome lost;
        lost.state = static_cast<int>(GameState::GameOver);
        outcomes.push_back(r.value_or(lost));
    }
    return outcomes;
}

engine::Vec2 LevelPlayer::ChooseBestOf() {
    std::uniform_real_distribution<double> angle(RANDOM_LOW, RANDOM_HIGH);
    std::vector<engine::Vec2> targets;
    for (int i = 0; i < std::max(1, mOptions.k); ++i)
        targets.push_back(AimAt(mSim.Game().mEmissionX, angle(mRandom)));
    const std::vector<AimOutcome> outcomes = Try(targets, false);
    std::size_t best = 0;
    for (std::size_t i = 1; i < outcomes.size(); ++i) {
        if (Value(outcomes[i]) > Value(outcomes[best])) best = i;
    }
    return targets[best];
}

engine::Vec2 LevelPlayer::ChooseSolver() {
    const float emissionX = mSim.Game().mEmissionX;
    std::vector<double> angles;
    for (int i = 0; i < FAN_COUNT; ++i) angles.push_back(FAN_FIRST + FAN_STEP * i);
    std::vector<engine::Vec2> targets;
    for (const double a : angles) targets.push_back(AimAt(emissionX, a));
    std::vector<AimOutcome> outcomes = Try(targets, false);
    // Indices of the outcomes so far, best first.
    const auto ranked = [&] {
        std::vector<std::size_t> order(outcomes.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return Value(outcomes[a]) > Value(outcomes[b]);
        });
        return order;
    };
    const std::vector<std::size_t> coarse = ranked();
    std::vector<engine::Vec2> finer;
    for (std::size_t k = 0; k < std::min(REFINE_AROUND, coarse.size()); ++k) {
        for (const double d : REFINE) finer.push_back(AimAt(emissionX, angles[coarse[k]] + d));
    }
    const std::vector<AimOutcome> refined = Try(finer, false);
    targets.insert(targets.end(), finer.begin(), finer.end());
    outcomes.insert(outcomes.end(), refined.begin(), refined.end());
    const std::vector<std::size_t> order = ranked();
    const std::size_t best = order.front();
    if (outcomes[best].Won() || OverBudget()) return targets[best];

    // The few best aims that keep the game going are judged by the round they leave behind.
    std::vector<engine::Vec2> candidates;
    for (const std::size_t i : order) {
        if (outcomes[i].Lost() || candidates.size() >= AHEAD_CANDIDATES) break;
        candidates.push_back(targets[i]);
    }
    if (candidates.size() < 2) return targets[best];
    const std::vector<AimOutcome> ahead = Try(candidates, true);
    std::size_t pick = 0;
    const auto key = [&](std::size_t i) {
        const AimOutcome& o = ahead[i];
        return o.looked ? o.ahead + Value(o) * 1e-3 : Value(o);
    };
    for (std::size_t i = 1; i < ahead.size(); ++i) {
        if (key(i) > key(pick)) pick = i;
    }
    return candidates[pick];
}

bool LevelPlayer::OverBudget() const {
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - mStart;
    return spent.count() > mOptions.budgetSeconds;
}

}  // namespace rebound
