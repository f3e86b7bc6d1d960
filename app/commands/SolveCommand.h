#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/Command.h"

namespace rebound {

/// `rebound solve (--level N | --sheet FILE | --all) [--model solver|random|best-of-K] [--games G]
/// [--balls N] [--budget SECONDS] [--jobs J] [--seed S] [--out FILE]`: plays levels headless with a
/// player model and prints one JSON line per level. With the solver (the default) the line holds the
/// winning shots, the score and the stars, the record that `rebound sim` replays; `--all --out FILE`
/// writes every level's record as one JSON array. With --games G the level is played G times and the line
/// gives the model's wins and their scores, for calibrating ballNum and maxScore. Trials run on forked
/// copies of the board; --jobs J copies run at once (with --all, J levels at once).
class SolveCommand : public Command {
public:
    std::string Name() const override { return "solve"; }
    std::string Description() const override {
        return "Find winning shots for levels (or measure a player model) and print them as JSON";
    }
    void DeclareOptions(CommandOptions& options) override;
    // Plays on an in-memory store, so solves run side by side and never lock or touch a player's save.
    bool UsesSave() const override { return false; }
    int Run(const AppContext& context) override;

private:
    std::optional<int> mLevel;
    std::optional<std::filesystem::path> mSheet;
    bool mAll = false;
    std::optional<std::filesystem::path> mModel;
    std::optional<int> mGames;
    std::optional<int> mBalls;
    std::optional<int> mBudget;
    std::optional<int> mJobs;
    std::optional<std::uint32_t> mSeed;
    std::optional<std::filesystem::path> mOut;
};

}  // namespace rebound
