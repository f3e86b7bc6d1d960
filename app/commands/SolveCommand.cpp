/*
 * Turns the command line into one Job and plays it to JSON records. Run checks the options, then
 * SolveLine plays the job through PlayOnce, which starts a fresh board and hands it to a
 * LevelPlayer. A single level or sheet is started from this process; with --all, ForkProbe runs
 * SolveLine once per level and passes the lines back as text. A start failure travels up as an
 * error string, becomes the record's error field and makes the exit code 2.
 */
#include "app/commands/SolveCommand.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>
#include <vector>

#include "app/commands/BoardJson.h"
#include "app/commands/BoardSource.h"
#include "app/commands/ForkProbe.h"
#include "app/commands/LevelPlayers.h"
#include "app/commands/SheetFile.h"
#include "board/BoardLevels.h"
#include "board/BrickGame.h"
#include "board/harness/BoardSimulation.h"
#include "content/ItemRules.h"
#include "content/LevelData.h"

namespace rebound {
namespace {

// What to play and how. A set level wins over the sheet fields, which are read only when level is
// empty.
struct Job {
    std::optional<int> level;
    std::string sheetText;
    std::string sheetName;
    std::optional<int> balls;
    PlayerOptions player;
    std::string modelName;
    int games = 1;
    std::uint32_t seed = 1;
};

int Fail(const std::string& message) {
    std::fprintf(stderr, "rebound solve: %s\n", message.c_str());
    return 2;
}

// None means a name that is not known or a K below 1. For best-of-5 the text after the prefix
// gives k = 5; the exceptions of stoi cover a missing number and one too large for int.
std::optional<PlayerOptions> ParseModel(const std::string& text) {
    PlayerOptions options;
    if (text == "solver") return options;
    if (text == "random") {
        options.model = PlayerModel::Random;
        return options;
    }
    const std::string prefix = "best-of-";
    if (text.rfind(prefix, 0) == 0) {
        try {
            options.k = std::stoi(text.substr(prefix.size()));
        } catch (const std::exception&) {
            return std::nullopt;
        }
        if (options.k < 1) return std::nullopt;
        options.model = PlayerModel::BestOf;
        return options;
    }
    return std::nullopt;
}

/// The items a new player is led to cast on this level: the item guide of an item's first level makes
/// its button free and presses it before the first shot.
std::vector<ItemUse> LevelItems(std::optional<int> level) {
    std::vector<ItemUse> items;
    // A sheet has no level id to look up, so it is played without items.
    if (!level) return items;
    for (const auto& [item, first] : ItemRules::FirstLevels()) {
        if (first == *level) items.push_back({item, 1});
    }
    return items;
}

/// Starts the job's game on a fresh board; an error message when it cannot.
std::optional<std::string> Start(BoardSimulation& sim, const Job& job) {
    std::string error;
    if (!job.level) {
        if (!sim.StartLevel(job.sheetText, job.balls.value_or(BoardSource::DEFAULT_BALLS), &error))
            return error;
        return std::nullopt;
    }
    if (job.balls) {
        // A trial ballNum: the level's own row with the count replaced, the other rows as shipped.
        const int id = *job.level;
        const int balls = *job.balls;
        // The function is used after this block has ended, so it captures copies of id and balls.
        // It must be installed before StartLevelId, or the level would start with its shipped
        // count.
        BoardLevels::Install([id, balls](int levelId) -> std::optional<BoardLevelRow> {
            const LevelData* row = LevelData::Instance().Find(levelId);
            if (!row) return std::nullopt;
            return BoardLevelRow{row->id, row->name, levelId == id ? balls : row->ballNum, row->maxScore};
        });
    }
    if (!sim.StartLevelId(*job.level, &error)) return error;
    return std::nullopt;
}

nlohmann::ordered_json Header(const Job& job) {
    nlohmann::ordered_json line;
    if (job.level) {
        line["level"] = *job.level;
        const LevelData* row = LevelData::Instance().Find(*job.level);
        line["sheet"] = row ? row->name : "";
    } else {
        line["sheet"] = job.sheetName;
    }
    return line;
}

/// One game with the job's model; for the solver the better win of a bricks-first and a points-first
/// game, each on a fresh board whose generator starts from boardSeed.
PlayedGame PlayOnce(const Job& job, std::uint32_t boardSeed, std::uint32_t playerSeed, std::string* error) {
    const std::vector<ItemUse> items = LevelItems(job.level);
    // The value false is the bricks-first game and true the points-first one; only the solver
    // plays both.
    std::vector<bool> passes = {false};
    if (job.player.model == PlayerModel::Solver) passes.push_back(true);
    PlayedGame best;
    bool first = true;
    const auto started = std::chrono::steady_clock::now();
    for (const bool seekScore : passes) {
        if (!first) {
            const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - started;
            // The second game is skipped when the first took more than half the budget, so over 20
            // s of the default 40.
            if (spent.count() > job.player.budgetSeconds / 2.0) break;
        }
        // Both games start from the same seeds, so seekScore is the only option that differs.
        BoardSimulation sim(boardSeed, BoardSimulation::Clock::Fake, BoardSimulation::Frames::NeverDrawn);
        if (auto failure = Start(sim, job)) {
            *error = *failure;
            // Callers must look at error before they use the returned game.
            return best;
        }
        PlayerOptions options = job.player;
        options.seekScore = seekScore;
        PlayedGame game = LevelPlayer(sim, options, playerSeed).Play(items);
        // The first game stays unless the later one wins and the first lost or scored less. A loss
        // at 900 gives way to a win at 500; a win at 700 stays against a win at 650; two losses
        // keep the first.
        if (first || (game.Won() && (!best.Won() || game.score > best.score))) best = game;
        first = false;
    }
    return best;
}

std::string SolveLine(const Job& job) {
    nlohmann::ordered_json line = Header(job);
    std::string error;
    const auto started = std::chrono::steady_clock::now();
    // Only a single solver game gives a record with shots; a random or best-of-K player gets the
    // statistics form even for one game.
    if (job.player.model == PlayerModel::Solver && job.games <= 1) {
        const PlayedGame game = PlayOnce(job, job.seed, job.seed, &error);
        if (!error.empty()) {
            line["error"] = error;
            return line.dump();
        }
        line["seed"] = job.seed;
        line["items"] = game.ItemsText();
        line["state"] = GameStateName(static_cast<GameState>(game.state));
        line["rounds"] = game.rounds;
        line["score"] = game.score;
        line["stars"] = game.stars;
        line["shots"] = game.ShotsText();
    } else {
        line["model"] = job.modelName;
        line["games"] = job.games;
        int wins = 0;
        int threeStars = 0;
        std::vector<int> scores;
        std::vector<int> rounds;
        // Game g plays with seed × 7919 + g for both board and player: seed 1 gives 7919, 7920 and
        // so on, seed 2 starts at 15838. The ranges of neighbouring seeds stay apart up to 7919
        // games, and the unsigned arithmetic wraps on overflow.
        for (int g = 0; g < job.games; ++g) {
            // Each game draws the board's chances (gifts, item placements) afresh, as players meet them.
            const std::uint32_t seed = job.seed * 7919u + static_cast<std::uint32_t>(g);
            const PlayedGame game = PlayOnce(job, seed, seed, &error);
            if (!error.empty()) {
                line["error"] = error;
                return line.dump();
            }
            // Lost games leave no entry, so scores and winRounds hold one value per win, in the
            // same order.
            if (!game.Won()) continue;
            ++wins;
            threeStars += game.stars == 3 ? 1 : 0;
            scores.push_back(game.score);
            rounds.push_back(game.rounds);
        }
        line["wins"] = wins;
        line["threeStars"] = threeStars;
        line["scores"] = scores;
        line["winRounds"] = rounds;
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - started;
    // Rounds to hundredths: 12.3456 becomes 1234.56, then 1235, then 12.35.
    line["seconds"] = std::round(spent.count() * 100.0) / 100.0;
    return line.dump();
}

}  // namespace

void SolveCommand::DeclareOptions(CommandOptions& options) {
    options.Option("--level", mLevel, "Level id of the level table");
    options.Option("--sheet", mSheet, "A level sheet (JSON) instead of a level", OptionCheck::ExistingFile,
                   "FILE");
    options.Flag("--all", mAll, "Every level of the level table");
    options.Option("--model", mModel, "Player: solver (default), random or best-of-K", OptionCheck::None,
                   "solver|random|best-of-K");
    options.Option("--games", mGames, "Games per level; gives win counts and scores", OptionCheck::Positive);
    options.Option("--balls", mBalls, "Ball count instead of the level's ballNum (a sheet's, default 10)",
                   OptionCheck::Positive);
    options.Option("--budget", mBudget, "Seconds per level after which the solver stops looking ahead",
                   OptionCheck::Positive);
    options.Option("--jobs", mJobs, "Boards played at once (default: the cores)", OptionCheck::Positive);
    options.Option("--seed", mSeed, "Seed of the board's generator and the players (default 1)");
    options.Option("--out", mOut, "With --all: write the records as one JSON array here", OptionCheck::None,
                   "FILE");
}

int SolveCommand::Run(const AppContext&) {
    const int chosen = (mLevel ? 1 : 0) + (mSheet ? 1 : 0) + (mAll ? 1 : 0);
    if (chosen != 1) return Fail("give exactly one of --level N, --sheet FILE and --all");
    if (mAll && mBalls) return Fail("--balls applies to one level or sheet, not to --all");
    Job job;
    job.modelName = mModel ? mModel->string() : "solver";
    const std::optional<PlayerOptions> player = ParseModel(job.modelName);
    if (!player) return Fail("--model must be solver, random or best-of-K, not \"" + job.modelName + "\"");
    job.player = *player;
    job.games = mGames.value_or(1);
    job.balls = mBalls;
    job.seed = mSeed.value_or(1);
    if (mBudget) job.player.budgetSeconds = *mBudget;
    // hardware_concurrency may return 0 when the count is unknown, hence the lower bound of 1.
    const int jobs = mJobs.value_or(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
    if (auto error = PrepareBoardCommand()) return Fail(*error);
    if (mSheet) {
        const std::optional<std::string> text = ReadTextFile(*mSheet);
        if (!text) return Fail("cannot read sheet " + mSheet->string());
        job.sheetText = *text;
        job.sheetName = mSheet->stem().string();
    }
    if (!mAll) {
        job.level = mLevel;
        job.player.jobs = jobs;
        const std::string line = SolveLine(job);
        std::printf("%s\n", line.c_str());
        return nlohmann::json::parse(line).contains("error") ? 2 : 0;
    }

    // Every level in a copy of its own, so no level sees what an earlier one left in the process.
    const int count = static_cast<int>(LevelData::Instance().dataMap.Size());
    // Here the parallel copies are the levels themselves, so each player gets one job; with 8 jobs
    // on both, up to 64 copies could run.
    job.player.jobs = 1;
    const auto lines = ForkProbe::RunText(count, jobs, [&job](int i) {
        Job one = job;
        // Index 0 is level 1, so the ids are taken to run from 1 to count without a gap.
        one.level = i + 1;
        return SolveLine(one);
    });
    // A plain json object sorts its keys, so the records in the file list them alphabetically
    // while the printed lines keep the order of insertion.
    nlohmann::json records = nlohmann::json::array();
    int failures = 0;
    for (int i = 0; i < count; ++i) {
        const auto& text = lines[static_cast<std::size_t>(i)];
        // A copy that died is printed and counted as a failure but adds no record, so the array
        // can be shorter than count. A level that only failed to start does add its record.
        if (!text) {
            ++failures;
            std::printf("{\"level\":%d,\"error\":\"the level's copy died\"}\n", i + 1);
            continue;
        }
        std::printf("%s\n", text->c_str());
        nlohmann::json record = nlohmann::json::parse(*text);
        failures += record.contains("error") ? 1 : 0;
        records.push_back(std::move(record));
    }
    if (mOut) {
        std::ofstream out(*mOut);
        out << records.dump(1) << '\n';
        if (!out) return Fail("cannot write " + mOut->string());
    }
    return failures > 0 ? 2 : 0;
}

}  // namespace rebound
