/*
 * Implements three commands that put one board on a BoardSimulation and play it outside the full
 * game. Each parses its options, creates the simulation and calls StartBoard, which must succeed
 * before the board is used. From there dump-board prints the board as JSON, sim sends its shots
 * and items through PlayShots, and play-sheet builds a screen on the board and runs its loop in a
 * window, a browser or headless. Messages for bad input go through Fail, which also supplies exit
 * code 2; a sim run cut off by its time cap exits with 1.
 */
#include "app/commands/BoardCommands.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <ostream>
#include <random>
#include <string_view>

#include "app/GameRunner.h"
#include "app/commands/BoardJson.h"
#include "app/commands/PlaySheetScript.h"
#include "app/commands/SheetFile.h"
#include "board/BoardSound.h"
#include "board/BrickGame.h"
#include "board/harness/BoardSimulation.h"
#include "board/skilleffects/LevelCompletion.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/app/WindowRunner.h"
#ifdef __EMSCRIPTEN__
#include "engine/app/WebRunner.h"
#endif
#include "engine/core/Time.h"
#include "screens/PlaySheetScreen.h"
#include "ui/SoundManager.h"
#include "ui/animation/UIAnimationManager.h"

namespace rebound {
namespace {

// Accepts one finite number with spaces around it and nothing else. The spaces are stripped by
// hand because std::from_chars does not skip them.
std::optional<float> ParseNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    float value = 0.0f;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be used up: for "12x" the parse stops at the x, so ptr differs from end
    // and the text is refused. The isfinite test is needed because from_chars reads "inf" and
    // "nan" as valid values.
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The name is printed with an explicit length because a string_view need not end in a null
// character. Returning 2 lets callers report and leave in one statement.
int Fail(std::string_view command, const std::string& message) {
    std::fprintf(stderr, "rebound %.*s: %s\n", static_cast<int>(command.size()), command.data(),
                 message.c_str());
    return 2;
}

// Shared by the item, round and final lines, so these fields have the same names and order in all
// three.
void AddScoreFields(const BrickGame& game, nlohmann::ordered_json& line) {
    line["score"] = game.mCurrentLevelScore;
    line["stars"] = game.mLevelStar;
    line["gemsPaid"] = game.starToGems;
}

/// Runs frames until what an item started is over: a move-down it asked for, or the short wait before
/// the win of a board it emptied. False when that takes longer than timeoutSeconds.
bool SettleAfterItem(BoardSimulation& sim, double timeoutSeconds) {
    BrickGame& game = sim.Game();
    // Asked before each frame and once more after the loop: an item that started nothing costs no
    // frame, and one that finishes on the last allowed frame still counts as settled.
    const auto busy = [&game] {
        return game.mGameState == GameState::MoveDown || LevelCompletion::IsPending(game);
    };
    const int maxFrames = static_cast<int>(std::ceil(timeoutSeconds / BoardSimulation::FRAME_SECONDS));
    for (int frame = 0; busy() && frame < maxFrames; ++frame) sim.RunFrame();
    return !busy();
}

/// Checks the board source and the content and starts the game; an error message when it cannot.
std::optional<std::string> StartBoard(BoardSimulation& sim, BoardSource& source) {
    // The first error ends the chain, so a bad source is reported before the content is prepared,
    // and the game starts only when both are in order.
    if (auto error = source.Check()) return error;
    if (auto error = PrepareBoardCommand()) return error;
    return source.Start(sim);
}

}  // namespace

// Far beyond the board (1080 × 1368 units), and small enough that a direction's length cannot overflow.
constexpr float MAX_AIM_COORDINATE = 1e6f;

// Cuts the text at each ';' and each piece at its first ','. "100,200;-50,300" gives (100, 200)
// and (-50, 300); "1,2,3" is refused because "2,3" is not a number. One bad pair refuses the whole
// list.
std::optional<std::vector<engine::Vec2>> ParseShots(const std::string& text) {
    std::vector<engine::Vec2> shots;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = rest.find(';');
        const std::string_view shot = rest.substr(0, end);
        const std::size_t comma = shot.find(',');
        if (comma == std::string_view::npos) return std::nullopt;
        const auto x = ParseNumber(shot.substr(0, comma));
        const auto y = ParseNumber(shot.substr(comma + 1));
        if (!x || !y || std::abs(*x) > MAX_AIM_COORDINATE || std::abs(*y) > MAX_AIM_COORDINATE)
            return std::nullopt;
        shots.push_back({*x, *y});
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
        // A ';' promises another pair, so "100,200;" is refused instead of being read as one shot.
        if (rest.empty()) return std::nullopt;
    }
    if (shots.empty()) return std::nullopt;
    return shots;
}

bool PlayShots(BoardSimulation& sim, const std::vector<engine::Vec2>& shots, std::ostream& out,
               const std::vector<ItemUse>& itemUses) {
    bool timedOut = false;
    BrickGame& game = sim.Game();
    ItemCaster caster;
    int round = 0;
    for (const engine::Vec2 target : shots) {
        // A shot can only be taken while the game is aiming. Once it has left that state after a
        // round, the remaining targets are dropped without a line.
        if (game.mGameState != GameState::Aiming) break;
        ++round;
        // Rounds count from 1, and uses for the same round are cast in list order. A use whose
        // round is never reached is not cast: with three shots, an item meant for round 5 stays
        // unused.
        for (const ItemUse& use : itemUses) {
            if (use.round != round || game.mGameState != GameState::Aiming) continue;
            caster.Cast(game, use.itemId);
            // Settling comes before the line is written, so its state and counts show the board
            // after the item's effects.
            const bool settled = SettleAfterItem(sim, SimCommand::ROUND_TIMEOUT_SECONDS);
            nlohmann::ordered_json line;
            line["useItem"] = use.itemId;
            line["beforeRound"] = round;
            line["state"] = GameStateName(game.mGameState);
            line["ballCount"] = game.mBallCount;
            line["brickRestCount"] = game.mBrickRestCount;
            AddScoreFields(game, line);
            if (!settled) line["timedOut"] = true;
            out << line.dump() << '\n';
            if (!settled) {
                timedOut = true;
                break;
            }
        }
        // An item can finish the board by itself; the round then has an item line but no shot
        // line.
        if (game.mGameState != GameState::Aiming) break;
        const BoardSimulation::RoundResult result =
            sim.PlayShotUntilStalled(target, SimCommand::ROUND_TIMEOUT_SECONDS);
        nlohmann::ordered_json line;
        line["round"] = round;
        line["state"] = GameStateName(game.mGameState);
        line["ballCount"] = game.mBallCount;
        line["emissionX"] = game.mEmissionX;
        line["brickRestCount"] = game.mBrickRestCount;
        AddScoreFields(game, line);
        line["escaped"] = result.escaped;
        line["embedded"] = result.embedded;
        line["roundSeconds"] = result.Seconds();
        // The key is written only when the cap was hit, so readers must take its absence as false.
        if (!result.ended) line["timedOut"] = true;
        out << line.dump() << '\n';
        if (!result.ended) {
            timedOut = true;
            break;
        }
    }
    nlohmann::ordered_json last;
    last["final"] = true;
    last["state"] = GameStateName(game.mGameState);
    // This is the game's own count; the local `round` already goes up before a round's items and
    // shot.
    last["rounds"] = game.mRounds;
    AddScoreFields(game, last);
    out << last.dump() << std::endl;
    return !timedOut;
}

void DumpBoardCommand::DeclareOptions(CommandOptions& options) {
    mSource.Declare(options, false);
    options.Option("--seed", mSeed, "Seed of the random generator (default: the global --seed, else 0)");
}

int DumpBoardCommand::Run(const AppContext& context) {
    // The command's own seed wins over the global one, and 0 stands in when neither is given, so
    // runs without a seed repeat the same board.
    BoardSimulation sim(mSeed.value_or(context.options.seed.value_or(0)), BoardSimulation::Clock::Fake,
                        BoardSimulation::Frames::NeverDrawn);
    if (auto error = StartBoard(sim, mSource)) return Fail(Name(), *error);
    std::cout << BoardToJson(sim.Game()).dump() << '\n';
    return 0;
}

void SimCommand::DeclareOptions(CommandOptions& options) {
    mSource.Declare(options, false);
    options.Option("--seed", mSeed, "Seed of the random generator (default: the global --seed, else 0)");
    options.Option("--shots", mShots, "Shot targets in board units, one X,Y per round, separated by ';'",
                   OptionCheck::None, "\"X,Y;X,Y;...\"");
    options.Option("--use-item", mItemUses, "Items to cast before the shot of a round, separated by ';'",
                   OptionCheck::None, "\"ID@ROUND;...\"");
}

int SimCommand::Run(const AppContext& context) {
    if (!mShots) return Fail(Name(), "--shots \"X,Y;X,Y;...\" is required");
    const std::optional<std::vector<engine::Vec2>> shots = ParseShots(mShots->string());
    if (!shots)
        return Fail(Name(), "--shots must be X,Y pairs of numbers within ±1000000 separated by ';', not \"" +
                                mShots->string() + "\"");
    std::vector<ItemUse> itemUses;
    if (mItemUses) {
        const std::optional<std::vector<ItemUse>> parsed = ParseItemUses(mItemUses->string());
        if (!parsed)
            return Fail(Name(), "--use-item must be ID@ROUND pairs of positive numbers, not \"" +
                                    mItemUses->string() + "\"");
        itemUses = *parsed;
    }

    BoardSimulation sim(mSeed.value_or(context.options.seed.value_or(0)), BoardSimulation::Clock::Fake,
                        BoardSimulation::Frames::NeverDrawn);
    if (auto error = StartBoard(sim, mSource)) return Fail(Name(), *error);
    for (const ItemUse& use : itemUses) {
        // The ID@ROUND form was checked before the board was built; the ids are looked up in the
        // item table here, after StartBoard. An unknown id ends the command before any line is
        // printed.
        if (!ItemCaster::IsActiveItem(use.itemId))
            return Fail(Name(), "--use-item: " + std::to_string(use.itemId) +
                                    " is not an active item of the item table");
    }
    // A round cut off by its time cap is no result: the line says so, and so does the exit code.
    return PlayShots(sim, *shots, std::cout, itemUses) ? 0 : 1;
}

void PlaySheetCommand::DeclareOptions(CommandOptions& options) {
    mSource.Declare(options, true);
    options.Option("out", mOut, "Where --screenshot-at writes its frame (headless)", OptionCheck::None,
                   "OUT.png");
    options.Option("--shots", mShotsText,
                   "Shots to play through the pointer: press, drag to each target, release (board units)",
                   OptionCheck::None, "\"X,Y;X,Y;...\"");
    options.Option("--aim", mAimText, "After the shots, press and drag toward this point and hold",
                   OptionCheck::None, "X,Y");
    options.Option("--screenshot-at", mScreenshotAtText,
                   "Headless: write the frame at this game time to OUT.png (the first release is at 1 s)",
                   OptionCheck::None, "SECONDS");
}

// Turns the raw option texts into the fields that Run and RunHeadless use, so it has to come first
// in Run. It returns at the first error, before a simulation exists.
std::optional<std::string> PlaySheetCommand::ReadScript(const AppContext& context) {
    // Settled first because the checks and the choice of picture below read mOut.
    if (!mOut) mOut = mSource.TakeOutputPath();
    if (mShotsText) {
        const auto shots = ParseShots(mShotsText->string());
        if (!shots)
            return "--shots must be X,Y pairs of numbers within ±1000000 separated by ';', not \"" +
                   mShotsText->string() + "\"";
        mShots = *shots;
    }
    if (mAimText) {
        const auto aim = ParseShots(mAimText->string());
        // ParseShots is reused, so the coordinate limit holds here too; "1,2;3,4" parses but is
        // refused for having two pairs.
        if (!aim || aim->size() != 1) return "--aim must be one X,Y pair, not \"" + mAimText->string() + "\"";
        mAim = aim->front();
    }
    if (mScreenshotAtText) {
        const std::optional<float> seconds = ParseNumber(mScreenshotAtText->string());
        // The frame limit expressed as game time. It also keeps the frame number computed below
        // within MAX_FRAMES.
        const double longest = MAX_FRAMES * static_cast<double>(engine::Time::FIXED_DELTA_TIME);
        if (!seconds || *seconds < 0.0f || *seconds > longest) {
            return "--screenshot-at must be a number of seconds from 0 to " +
                   std::to_string(static_cast<int>(longest)) + ", not \"" + mScreenshotAtText->string() +
                   "\"";
        }
        // Rounds to the nearest frame, with at least one so that time 0 still has a frame to show.
        // With steps of 1/60 s, 2.5 s becomes frame 150.
        mScreenshotFrame =
            std::max(1, static_cast<int>(std::lround(*seconds / engine::Time::FIXED_DELTA_TIME)));
        if (!mOut && !context.options.screenshot) return "--screenshot-at needs OUT.png";
    }
    // OUT.png wins over the global --screenshot when both are given.
    if (mOut) {
        mScreenshot = *mOut;
    } else if (context.options.screenshot) {
        mScreenshot = *context.options.screenshot;
    }
    // Tests the path that was chosen, so a global --screenshot without --headless is refused as
    // well.
    if (!mScreenshot.empty() && !context.options.headless) return "OUT.png needs --headless";
    return std::nullopt;
}

int PlaySheetCommand::RunHeadless(BoardSimulation& sim, const AppContext& context) {
    engine::HeadlessOptions options;
    // The run is exactly as long as it takes to reach the wanted picture, so --screenshot-at
    // overrides --frames; without either, the runner's default length applies.
    options.frames = mScreenshotFrame.value_or(context.options.frames.value_or(options.frames));
    options.screenshot = mScreenshot;
    if (std::string failure = engine::HeadlessRunner::Run(sim.Loop(), options); !failure.empty())
        return Fail(Name(), failure);
    return 0;
}

int PlaySheetCommand::Run(const AppContext& context) {
    if (auto error = ReadScript(context)) return Fail(Name(), *error);
    const bool headless = context.options.headless;
    // On the heap: in a browser the board outlives this call (see WebRunner). A played board is a fresh
    // one each start unless --seed fixes it.
    auto sim = std::make_shared<BoardSimulation>(
        context.options.seed.value_or(std::random_device{}()),
        headless ? BoardSimulation::Clock::Fake : BoardSimulation::Clock::Real);
    if (auto error = StartBoard(*sim, mSource)) return Fail(Name(), *error);
    // The callback starts the source again on the same board. It holds its own copy of the source
    // because in a browser it can be called after this command is gone, and refers to the board
    // without owning it.
    PlaySheetScreen::Build(
        *sim, [source = mSource, &board = *sim] { source.Start(board); }, mSource.Title());
    // An aim alone is enough to attach the script; with neither shots nor aim the pointer is left
    // to the player.
    if (!mShots.empty() || mAim) PlaySheetScript::Attach(*sim, mShots, mAim);

    UIAnimationManager::AttachTo(sim->Loop());
    if (!headless) {
        // Only a played board makes noise: headless runs stay silent and deterministic.
        SoundManager::CreateOn(sim->Canvas().Root());
        // The audio device opens here, before the window, not in the frame of the first bounce.
        BoardSound::Preload();
#ifdef __EMSCRIPTEN__
        engine::WebRunner::Run(sim->Loop(), sim, {context.dataDir});
        return 0;
#else
        // Size and frame count come from the launch options as in the full game; only the title is
        // the command's own.
        engine::WindowOptions window = WindowOptionsOf(context.options);
        window.title = "Rebound - " + mSource.Title();
        const engine::WindowResult result = engine::WindowRunner::Run(sim->Loop(), window);
        if (result.outcome == engine::WindowResult::Outcome::Closed)
            return WriteFrameStats(context.options, result.frames) ? 0 : 1;
        if (result.outcome == engine::WindowResult::Outcome::Failed) return Fail(Name(), result.reason);
        std::fprintf(stderr, "rebound play-sheet: no display (%s); running headless instead\n",
                     result.reason.c_str());
#endif
    }
    // Reached with --headless and also when no display was found. In the second case the board
    // already started above is run on, not built anew.
    return RunHeadless(*sim, context);
}

}  // namespace rebound
