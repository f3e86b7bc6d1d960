#pragma once

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "app/commands/ItemUses.h"
#include "engine/core/Vec2.h"

namespace rebound {

class BoardSimulation;

/// Where one aim left the board at the end of its round.
struct AimOutcome {
    int state = 0;  // a GameState value
    int rest = 0;
    int score = 0;
    int ballCount = 0;
    int lowestRow = 0;
    float emissionX = 0.0f;
    /// The best value the next round can reach from here, when the trial looked ahead.
    double ahead = 0.0;
    bool looked = false;

    bool Won() const;
    bool Lost() const;
};

/// How a player picks each round's aim.
enum class PlayerModel {
    /// Aims anywhere between 15° and 165°: how forgiving a level is to a careless player.
    Random,
    /// Pictures k random aims, plays each in its head and takes the best: a casual thinking player.
    BestOf,
    /// Tries a fan of aims, refines the best and looks one round ahead: the level's proof of a win.
    Solver,
};

struct PlayerOptions {
    PlayerModel model = PlayerModel::Solver;
    int k = 3;
    int jobs = 1;
    int maxRounds = 60;
    /// After this many seconds of a level the solver stops looking ahead and takes its greedy aims.
    double budgetSeconds = 40.0;
    /// Prefer points over cleared bricks while no win is in sight: builds big rounds for the stars.
    bool seekScore = false;
};

/// One played game: the shots, the items cast and how it ended.
struct PlayedGame {
    std::vector<engine::Vec2> shots;
    std::vector<ItemUse> items;
    int state = 0;
    int rounds = 0;
    int score = 0;
    int stars = 0;

    bool Won() const;
    std::string ShotsText() const;
    std::string ItemsText() const;
};

/// Plays a started game to its end (or maxRounds) with one player model. Trials run on forked copies
/// of the board (ForkProbe), so the game itself only ever plays the chosen shots, exactly as a replay of
/// them with `rebound sim` does.
class LevelPlayer {
public:
    LevelPlayer(BoardSimulation& sim, PlayerOptions options, std::uint32_t seed);

    /// Casts the items of each round before its shot, as `rebound sim --use-item` does.
    PlayedGame Play(const std::vector<ItemUse>& items);

    /// A shot target that leaves the launch point at this angle (0° right, 90° straight up).
    static engine::Vec2 AimAt(float emissionX, double degrees);
    /// The board after the round of one more shot (the game must be aiming).
    static AimOutcome PlayAim(BoardSimulation& sim, engine::Vec2 target);

private:
    engine::Vec2 Choose();
    engine::Vec2 ChooseBestOf();
    engine::Vec2 ChooseSolver();
    double Value(const AimOutcome& outcome) const;
    std::vector<AimOutcome> Try(const std::vector<engine::Vec2>& targets, bool lookAhead);
    bool OverBudget() const;

    BoardSimulation& mSim;
    PlayerOptions mOptions;
    std::mt19937 mRandom;
    std::chrono::steady_clock::time_point mStart;
};

}  // namespace rebound
