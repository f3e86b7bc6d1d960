/*
 * Holds a board command's choice of game from the command line to the simulation. Declare binds
 * the options to the members, TakeOutputPath may then give up a positional that was no sheet,
 * Check validates what is left and loads the sheet text, and Start plays it. Start relies on a
 * Check that passed; as it works from the kept text and changes no member, it can be called again
 * for a restart.
 */
#include "app/commands/BoardSource.h"

#include "app/commands/SheetFile.h"
#include "board/BrickGame.h"
#include "board/harness/BoardSimulation.h"
#include "content/ExcelDataManager.h"
#include "content/LevelData.h"
#include "engine/storage/KeyValueStorage.h"

namespace rebound {
namespace {

std::optional<GameMode> ParseMode(const std::string& text) {
    if (text == "classic") return GameMode::Classic;
    if (text == "oneshot") return GameMode::OneShoot;
    return std::nullopt;
}

}  // namespace

void BoardSource::Declare(CommandOptions& options, bool sheetIsPositional) {
    mSheetFlag = sheetIsPositional ? "FILE" : "--sheet FILE";
    options.Option(sheetIsPositional ? "file" : "--sheet", mSheet, "Level sheet (JSON) to play",
                   OptionCheck::None, "FILE");
    options.Option("--level", mLevel, "Level id of the level table to play instead of a sheet");
    options.Option("--mode", mMode, "A generated board instead of a sheet: classic or oneshot",
                   OptionCheck::None, "classic|oneshot");
    // A hundred times the balls of a one-shot round; more would only run into the round's time cap.
    options.Option("--balls", mBalls, "Base ball count of a sheet (default 10, at most 10000)",
                   OptionCheck::Positive, 10000);
}

std::optional<std::filesystem::path> BoardSource::TakeOutputPath() {
    // A lone FILE stays the sheet. With "out.png --level 3" the positional was bound to mSheet, so
    // it is moved out here.
    if (!mSheet || (!mLevel && !mMode)) return std::nullopt;
    std::optional<std::filesystem::path> out = std::move(mSheet);
    // A moved-from optional still counts as holding a value; without the reset Check would see two
    // choices.
    mSheet.reset();
    return out;
}

std::optional<std::string> BoardSource::Check() {
    // A sheet plus --level counts 2 and no option counts 0; both are refused.
    const int chosen = (mSheet ? 1 : 0) + (mLevel ? 1 : 0) + (mMode ? 1 : 0);
    if (chosen != 1) return "give exactly one of " + mSheetFlag + ", --level ID and --mode classic|oneshot";
    if (mMode && !ParseMode(mMode->string()))
        return "--mode must be classic or oneshot, not \"" + mMode->string() + "\"";
    if (mBalls && !mSheet) return "--balls only applies to a sheet; levels and modes bring their own balls";
    if (mBalls && *mBalls < 1) return "--balls must be a positive number, not " + std::to_string(*mBalls);
    if (mSheet) {
        const std::optional<std::string> text = ReadTextFile(*mSheet);
        if (!text) return "cannot read sheet " + mSheet->string();
        // Kept so that Start needs no file access.
        mSheetText = *text;
    }
    return std::nullopt;
}

std::optional<std::string> BoardSource::Start(BoardSimulation& sim) const {
    std::string error;
    if (mSheet) {
        if (!sim.StartLevel(mSheetText, mBalls.value_or(DEFAULT_BALLS), &error))
            return mSheet->string() + " is not a level sheet: " + error;
    } else if (mLevel) {
        if (!sim.StartLevelId(*mLevel, &error)) return error;
    } else {
        // Both dereferences depend on Check: it made sure that a mode is set when sheet and level
        // are not, and that ParseMode knows it.
        sim.StartMode(*ParseMode(mMode->string()));
    }
    return std::nullopt;
}

std::string BoardSource::Title() const {
    // "sheets/a.json" becomes "a".
    if (mSheet) return mSheet->stem().string();
    if (mLevel) return "level " + std::to_string(*mLevel);
    return mMode ? mMode->string() : "";
}

std::optional<std::string> PrepareBoardCommand() {
    engine::PlayerStorage::Install(engine::KeyValueStorage::OpenInMemory());
    ExcelDataManager::Instance().Init();
    if (LevelData::Instance().dataMap.Empty())
        return "the content tables did not load (see the log); check --assets";
    return std::nullopt;
}

}  // namespace rebound
