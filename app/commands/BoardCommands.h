#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/Command.h"
#include "app/commands/BoardSource.h"
#include "app/commands/ItemUses.h"
#include "engine/core/Vec2.h"

namespace rebound {

/// Parses "X,Y;X,Y;…" (board units); none for anything else, an empty list included.
std::optional<std::vector<engine::Vec2>> ParseShots(const std::string& text);

class BoardSimulation;

/// Plays one shot per target on a started game and writes the sim command's lines: one JSON object per
/// round (an item cast before a round's shot gets a line of its own), then the final one. Stops early
/// when the game ends or a round does not. False when a round (or what an item started) ran into its time
/// cap; its line then says "timedOut": true.
bool PlayShots(BoardSimulation& sim, const std::vector<engine::Vec2>& shots, std::ostream& out,
               const std::vector<ItemUse>& itemUses = {});

/// `rebound dump-board (--sheet FILE | --level ID | --mode classic|oneshot) [--seed S]`: the board after
/// game start, as one JSON line.
class DumpBoardCommand : public Command {
public:
    std::string Name() const override { return "dump-board"; }
    std::string Description() const override {
        return "Print the board of a level sheet after game start as JSON";
    }
    void DeclareOptions(CommandOptions& options) override;
    bool UsesSave() const override { return false; }
    int Run(const AppContext& context) override;

private:
    BoardSource mSource;
    std::optional<std::uint32_t> mSeed;
};

/// `rebound sim (--sheet FILE [--balls N] | --level ID | --mode classic|oneshot) [--seed S] --shots "X,Y;…"
/// [--use-item "ID@ROUND;…"]`: plays the shots headless on the fake clock and prints one JSON line per
/// round, then a final line.
class SimCommand : public Command {
public:
    /// A round that has not ended after this long is reported as it stands and ends the run; sim counts
    /// only the time in which no brick lost a point and no ball came home.
    static constexpr double ROUND_TIMEOUT_SECONDS = 600.0;

    std::string Name() const override { return "sim"; }
    std::string Description() const override {
        return "Play shots at a level sheet headless and print each round as JSON";
    }
    void DeclareOptions(CommandOptions& options) override;
    bool UsesSave() const override { return false; }
    int Run(const AppContext& context) override;

private:
    BoardSource mSource;
    std::optional<std::uint32_t> mSeed;
    std::optional<std::filesystem::path> mShots;
    std::optional<std::filesystem::path> mItemUses;
};

/// `rebound play-sheet (FILE [OUT.png] [--balls N] | --level ID | --mode classic|oneshot) [--shots "X,Y;…"]
/// [--aim X,Y] [--screenshot-at SECONDS]`: one board in a window; drag to aim, release to shoot, keys 1 to 6
/// cast the items 100 to 105. Scripted shots are played through the pointer (PlaySheetScript); with
/// --headless and --screenshot-at the frame at that game time goes to OUT.png (or to the global
/// --screenshot FILE, the way to name it for a level or a mode).
class PlaySheetCommand : public Command {
public:
    std::string Name() const override { return "play-sheet"; }
    std::string Description() const override {
        return "Play a level sheet, a level or a generated board in a window (C collects, R restarts, 1-6 "
               "use items)";
    }
    void DeclareOptions(CommandOptions& options) override;
    bool UsesSave() const override { return false; }
    int Run(const AppContext& context) override;

private:
    /// The script's shots, aim and the headless run's length and picture; an error message when they do
    /// not make sense.
    std::optional<std::string> ReadScript(const AppContext& context);
    int RunHeadless(BoardSimulation& sim, const AppContext& context);

    BoardSource mSource;
    std::optional<std::filesystem::path> mOut;
    std::optional<std::filesystem::path> mShotsText;
    std::optional<std::filesystem::path> mAimText;
    std::optional<std::filesystem::path> mScreenshotAtText;
    std::vector<engine::Vec2> mShots;
    std::optional<engine::Vec2> mAim;
    std::optional<int> mScreenshotFrame;
    std::filesystem::path mScreenshot;
};

}  // namespace rebound
