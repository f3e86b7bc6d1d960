#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/Command.h"

namespace rebound {

class BoardSimulation;

/// What a board command plays: a sheet file, a level of the content tables or a generated mode. Exactly
/// one of --sheet (or play-sheet's FILE), --level and --mode is given.
class BoardSource {
public:
    /// Base balls of a sheet's game unless --balls says otherwise.
    static constexpr int DEFAULT_BALLS = 10;

    /// Declares --level, --mode and --balls, and the sheet as --sheet or, for play-sheet, as the
    /// positional FILE.
    void Declare(CommandOptions& options, bool sheetIsPositional);
    /// With --level or --mode the first positional argument is no sheet but play-sheet's OUT.png: it is
    /// handed back and forgotten here. None otherwise.
    std::optional<std::filesystem::path> TakeOutputPath();
    /// Checks the choice and reads the sheet file; an error message when they are wrong.
    std::optional<std::string> Check();
    /// Starts (or restarts) the chosen game in sim; an error message when it cannot.
    std::optional<std::string> Start(BoardSimulation& sim) const;
    /// A short name of the choice for a title: the sheet's file name without extension, "level 3", "classic".
    std::string Title() const;

private:
    std::string mSheetFlag;
    std::optional<std::filesystem::path> mSheet;
    std::optional<int> mLevel;
    // CommandOptions takes text through its path overload.
    std::optional<std::filesystem::path> mMode;
    std::optional<int> mBalls;
    std::string mSheetText;
};

/// Every board command plays on the shipped content (so special bricks have their skills and levels their
/// rows) and against a player store of its own in memory, so a simulated win never reaches the player's
/// save. Returns an error message when the content tables do not load.
std::optional<std::string> PrepareBoardCommand();

}  // namespace rebound
