/*
 * Tests the board commands from two sides. Some tests start the built program through a shell,
 * each run with an empty data directory, and check its exit code and the JSON it prints. Others
 * drive the simulation, the play-sheet screen or the parsers inside this process, where the state
 * of the board can be read directly. Sheets written for a run live in the process's temp
 * directory, so their paths stay valid for the child program. Tests that need the shipped content
 * use a fixture that loads it and takes it out again.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/commands/BoardCommands.h"
#include "app/commands/BoardJson.h"
#include "app/commands/ItemUses.h"
#include "board/Brick.h"
#include "board/BrickGame.h"
#include "board/harness/BoardSimulation.h"
#include "content/ExcelDataManager.h"
#include "content/LevelData.h"
#include "engine/resources/ResourceStore.h"
#include "screens/PlaySheetScreen.h"
#include "tests/PipeRun.h"
#include "tests/TempDir.h"
#include "tests/board/ScenarioFile.h"
#include "tests/board/SheetText.h"
#include "ui/ResourceManager.h"

namespace rebound {
namespace {

using CommandRun = tests::PipeRun;

// The directory lives until this function returns, which is after the program has ended, so two
// calls share no saved state. The arguments pass through a shell: a list with semicolons needs
// quotes, or the shell would cut the command there. Standard error is dropped, so tests see only
// the exit code and standard output.
CommandRun Rebound(const std::string& args) {
    // A data directory of the test's own: nothing touches the player's save.
    const tests::TempDir data;
    const std::string command = std::string(REBOUND_BINARY) + " --data-dir '" + data.Path().string() +
                                "' --assets '" + REBOUND_SOURCE_DIR + "/assets' " + args + " 2>/dev/null";
    return tests::RunPipe(command);
}

// A second file of the same name in this process replaces the first, so tests use names of their
// own.
std::string WriteFile(const std::string& name, const std::string& text) {
    return tests::ProcessTempDir().Write(name, text).string();
}

// The ordered JSON type keeps the printed order, so comparing this list checks the order of the
// fields as well as their names.
std::vector<std::string> Keys(const nlohmann::ordered_json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    return keys;
}

// Expects one JSON value on each line. A line that does not parse throws, which fails the test;
// empty output gives an empty list, so callers check the size before they index.
std::vector<nlohmann::ordered_json> Lines(const std::string& out) {
    std::vector<nlohmann::ordered_json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
}

// The 64-bit FNV-1a hash: xor first, then multiply, with the product wrapping at 64 bits. Reading
// the text as unsigned char keeps bytes above 127 from being sign-extended into the upper bits.
std::uint64_t Fnv1a(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// The last row of the sheet is row 0 of the board, so the dump begins with the cell "7" and goes
// on to "3;40" before the cells of the first sheet row.
TEST(BoardCommands, DumpBoardPrintsTheStartedBoard) {
    const std::string sheet =
        WriteFile("dump.json", test::SheetText({{"1;12", "25;30", "19;8"}, {"7", "3;40"}}));
    const CommandRun run = Rebound("dump-board --sheet " + sheet);
    ASSERT_EQ(run.exitCode, 0);
    const auto board = nlohmann::ordered_json::parse(run.out);
    EXPECT_EQ(Keys(board),
              (std::vector<std::string>{"mode", "rows", "cols", "visibleRowsTop", "brickRestCount",
                                        "brickNumberMax", "emissionX", "bricks"}));
    EXPECT_EQ(board["mode"], "Normal");
    EXPECT_EQ(board["rows"], 2);
    EXPECT_EQ(board["visibleRowsTop"], 2);
    // Five bricks are listed but four are counted: the ray, with number 0, is left out.
    EXPECT_EQ(board["brickRestCount"], 4);
    EXPECT_EQ(board["brickNumberMax"], 40);
    EXPECT_EQ(board["emissionX"], 540);
    const auto& bricks = board["bricks"];
    // An assertion, because the lines below index up to brick 4.
    ASSERT_EQ(bricks.size(), 5u);
    // Row 0 first, left to right.
    EXPECT_EQ(Keys(bricks[0]), (std::vector<std::string>{"row", "col", "type", "typeName", "number", "name",
                                                         "active", "colorIndex"}));
    // The name counts rows and columns from 1, while the row and col fields count from 0.
    EXPECT_EQ(bricks[0]["name"], "Brick(1, 1) HorizontalRay 0");
    EXPECT_EQ(bricks[0]["colorIndex"], -1);
    EXPECT_EQ(bricks[1]["typeName"], "Right");
    EXPECT_EQ(bricks[1]["colorIndex"], 4);
    EXPECT_EQ(bricks[2]["name"], "Brick(2, 1) Square 12");
    // The colour index spreads the numbers 1 to 40 over 0 to 4 in whole-number division: 12 gives
    // 44 / 39 = 1, and 40 gives 156 / 39 = 4. The ray, which has no number, reads -1.
    EXPECT_EQ(bricks[2]["colorIndex"], (11 * 4) / 39);
    EXPECT_EQ(bricks[3]["type"], 12);
    EXPECT_EQ(bricks[3]["gearOpen"], false);
    EXPECT_EQ(bricks[4]["gearOpen"], true);
    EXPECT_EQ(bricks[4]["active"], true);
}

// Runs the same command in two separate processes and compares the whole text, so a value that
// depends on time, addresses or leftover state would show up as a difference.
TEST(BoardCommands, SimRunsAreByteIdentical) {
    const std::string args =
        "sim --sheet " + std::string(REBOUND_SOURCE_DIR) +
        "/tests/scenarios/triggers.json --balls 15 --seed 4 --shots \"200,900;900,1000;540,1300\"";
    const CommandRun first = Rebound(args);
    const CommandRun second = Rebound(args);
    ASSERT_EQ(first.exitCode, 0);
    EXPECT_EQ(first.out, second.out);
    std::istringstream lines(first.out);
    std::string line;
    std::getline(lines, line);
    const auto round = nlohmann::ordered_json::parse(line);
    EXPECT_EQ(Keys(round),
              (std::vector<std::string>{"round", "state", "ballCount", "emissionX", "brickRestCount", "score",
                                        "stars", "gemsPaid", "escaped", "embedded", "roundSeconds"}));
    EXPECT_EQ(round["escaped"], 0);
    EXPECT_EQ(round["embedded"], 0);
    // The loop keeps overwriting this until the output ends, which leaves the closing summary
    // line; its fields differ from those of a round.
    std::string last;
    while (std::getline(lines, line)) last = line;
    EXPECT_EQ(Keys(nlohmann::ordered_json::parse(last)),
              (std::vector<std::string>{"final", "state", "rounds", "score", "stars", "gemsPaid"}));
}

// A failed run prints no board, so where the exit code is not checked the parse throws and fails
// the test.
TEST(BoardCommands, DumpBoardBuildsLevelsAndGeneratedBoards) {
    const auto level = nlohmann::ordered_json::parse(Rebound("dump-board --level 1").out);
    EXPECT_EQ(level["mode"], "Normal");
    EXPECT_GT(level["bricks"].size(), 0u);

    const std::string classicArgs = "dump-board --mode classic --seed 5";
    const CommandRun classicRun = Rebound(classicArgs);
    ASSERT_EQ(classicRun.exitCode, 0);
    // The same seed must give the same board again; the two one-shot runs at the end check the
    // opposite, that another seed gives another board.
    EXPECT_EQ(Rebound(classicArgs).out, classicRun.out);
    const auto classic = nlohmann::ordered_json::parse(classicRun.out);
    EXPECT_EQ(classic["mode"], "Classic");
    int addBalls = 0;
    for (const auto& brick : classic["bricks"]) {
        // A new classic board has bricks in a single row, and exactly one of them is an extra
        // ball.
        EXPECT_EQ(brick["row"], 12);
        addBalls += brick["typeName"] == "AddBall" ? 1 : 0;
    }
    EXPECT_EQ(addBalls, 1);

    const auto oneShot = nlohmann::ordered_json::parse(Rebound("dump-board --mode oneshot --seed 5").out);
    EXPECT_EQ(oneShot["mode"], "OneShoot");
    for (const auto& brick : oneShot["bricks"]) {
        EXPECT_GE(brick["row"], 4);
        EXPECT_LE(brick["row"], 12);
    }
    EXPECT_NE(Rebound("dump-board --mode oneshot --seed 6").out,
              Rebound("dump-board --mode oneshot --seed 5").out);
}

TEST(BoardCommands, GeneratedModesPlayTheirOwnRules) {
    // One shot of a hundred balls ends a one-shot game, whatever is left standing.
    const auto oneShot = Lines(Rebound("sim --mode oneshot --seed 2 --shots \"540,900;540,900\"").out);
    // Two shots are asked for, but the first completes the game, so the output is one round line
    // and the summary.
    ASSERT_EQ(oneShot.size(), 2u);
    EXPECT_EQ(oneShot[0]["state"], "Completed");
    EXPECT_EQ(oneShot[0]["ballCount"], 100);
    EXPECT_GT(oneShot[0]["score"], 0);
    EXPECT_EQ(oneShot[1]["rounds"], 1);

    // Classic goes on round after round, a new row coming in each time.
    const auto classic =
        Lines(Rebound("sim --mode classic --seed 2 --shots \"540,900;300,900;700,900;540,1200\"").out);
    // Four rounds and the summary. The state stays at Aiming after each round, which is what lets
    // the next shot be played.
    ASSERT_EQ(classic.size(), 5u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(classic[static_cast<std::size_t>(i)]["state"], "Aiming");
    // With these shots the rows that come in add more bricks than the balls clear, so the count
    // after round four is above that after round one.
    EXPECT_GT(classic[3]["brickRestCount"], classic[0]["brickRestCount"]);
    EXPECT_EQ(classic[4]["rounds"], 4);
}

// The brick stands in the sixth column and the shot aims at x 540, the launch point's own x, so
// the ball flies straight up. The second shot is left over because the level is already won, which
// is why one round line and the summary are expected.
TEST(BoardCommands, AWonLevelReportsItsScoreStarsAndGems) {
    // One brick straight above the launch point; a sheet's level has no score to reach, so any win is
    // worth three stars.
    const std::string sheet = WriteFile("one_brick.json", test::SheetText({{"", "", "", "", "", "1;1"}}));
    const auto lines = Lines(Rebound("sim --sheet " + sheet + " --balls 1 --shots \"540,900;540,900\"").out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["state"], "Completed");
    EXPECT_EQ(lines[0]["score"], 10);
    EXPECT_EQ(lines[0]["stars"], 3);
    // A fresh player's first win stays below the middle of the star cycle.
    EXPECT_EQ(lines[0]["gemsPaid"], 0);
    EXPECT_EQ(lines[1]["stars"], 3);
}

// Each use is written as item@round, with rounds counted from 1. The output follows the order of
// play: use, round, use, round, then the summary, which makes the five lines asserted below.
TEST(BoardCommands, ItemsAreCastBeforeTheirRound) {
    const std::vector<std::string> full(11, "1;5");
    // Seven full rows of 11 bricks above two empty ones; since the sheet's last row is the lowest,
    // the bricks begin at row 2.
    const std::string sheet =
        WriteFile("rows.json", test::SheetText({full, full, full, full, full, full, full, {}, {}}));
    const auto lines = Lines(
        Rebound("sim --sheet " + sheet + " --use-item \"104@1;100@2\" --shots \"540,900;300,900\"").out);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0]["useItem"], 104);
    EXPECT_EQ(lines[0]["beforeRound"], 1);
    // The row bomb broke bricks before the first shot (they leave the count at the next move-down).
    EXPECT_GT(lines[0]["score"], 0);
    EXPECT_EQ(lines[1]["round"], 1);
    EXPECT_EQ(lines[2]["useItem"], 100);
    EXPECT_EQ(lines[2]["beforeRound"], 2);
    // The score is a running total, so the second item shows its effect by raising it above the
    // value at the end of round one.
    EXPECT_GT(lines[2]["score"], lines[1]["score"]);
    EXPECT_EQ(lines[3]["round"], 2);
}

/// The shipped content loaded in this process; taken out again even when a test fails half-way, so later
/// boards run without it.
class ShippedContent : public ::testing::Test {
protected:
    // The root is set and the cache emptied before the tables are loaded, so nothing kept from an
    // earlier root is used.
    void SetUp() override {
        engine::ResourceStore::SetRoot(std::filesystem::path(REBOUND_SOURCE_DIR) / "assets");
        ResourceManager::ResetCache();
        ExcelDataManager::Instance().Init();
    }
    void TearDown() override {
        ExcelDataManager::ResetForTests();
        engine::ResourceStore::Reset();
        ResourceManager::ResetCache();
    }
};

// Plays up to two shots on each level in the shipped table. The level's id is also the seed, so a
// failure can be repeated from the id in the message.
TEST_F(ShippedContent, EveryShippedLevelLoadsAndPlays) {
    std::vector<int> ids;
    for (const auto& [id, row] : LevelData::Instance().dataMap) ids.push_back(id);
    // Without this check an empty table would skip the loop and the test would pass having played
    // nothing.
    EXPECT_FALSE(ids.empty());
    for (const int id : ids) {
        BoardSimulation sim(static_cast<std::uint32_t>(id));
        std::string error;
        ASSERT_TRUE(sim.StartLevelId(id, &error)) << error;
        BrickGame& game = sim.Game();
        EXPECT_GT(game.mBrickRestCount, 0) << "level " << id;
        EXPECT_EQ(game.mBallCount, LevelData::Instance().Find(id)->ballNum) << "level " << id;
        for (const engine::Vec2 aim : {engine::Vec2{300.0f, 900.0f}, engine::Vec2{800.0f, 1000.0f}}) {
            // The first shot may already finish the level, and a shot can only be played while the
            // game is aiming.
            if (game.mGameState != GameState::Aiming) break;
            // The time limit turns a round that goes on forever into a failed check on ended
            // instead of a hanging test.
            const auto result = sim.PlayShot(aim, SimCommand::ROUND_TIMEOUT_SECONDS);
            EXPECT_TRUE(result.ended) << "level " << id;
            EXPECT_EQ(result.escaped, 0) << "level " << id;
        }
    }
}

// Drives the screen through the loop's input, as a player's keys would, and reads the results from
// the same game object throughout, even after the restart.
TEST_F(ShippedContent, PlaySheetKeysCastTheItemBar) {
    const std::vector<std::string> full(11, "1;5");
    BoardSimulation sim(1);
    // Three full rows over two empty ones occupy rows 4, 3 and 2, so the lowest row with bricks is
    // row 2. The checks below expect that row to be cleared and row 3 to be untouched.
    const std::string sheet = test::SheetText({full, full, full, {}, {}});
    ASSERT_TRUE(sim.StartLevel(sheet, 10));
    PlaySheetScreen::Build(sim, sheet, 10, "rows");
    BrickGame& game = sim.Game();
    // Frames are run after the key is queued, so the key has been handled by the time the checks
    // read the board.
    const auto press = [&sim](char key) {
        sim.Loop().Input().PushKey(key);
        sim.RunFrame();
        sim.RunFrame();
    };
    // Key 1 is item 100, which clears the lowest row.
    press('1');
    EXPECT_GT(game.mCurrentLevelScore, 0);
    for (int c = 0; c < game.m_Cols; ++c) EXPECT_TRUE(game.BrickAt(2, c)->erased) << c;
    EXPECT_FALSE(game.BrickAt(3, 0)->erased);
    // There is no seventh item; R starts the board again.
    const int score = game.mCurrentLevelScore;
    press('7');
    EXPECT_EQ(game.mCurrentLevelScore, score);
    press('r');
    EXPECT_EQ(game.mCurrentLevelScore, 0);
    EXPECT_FALSE(game.BrickAt(2, 0)->erased);
}

// The fixed number of frames lets a run without a window end by itself. An unknown level must be
// refused with code 2 instead of opening an empty board.
TEST(BoardCommands, PlaySheetOpensLevelsAndGeneratedBoards) {
    for (const char* args :
         {"play-sheet --level 1 --headless --frames 20", "play-sheet --mode classic --headless --frames 20",
          "play-sheet --mode oneshot --headless --frames 20"}) {
        EXPECT_EQ(Rebound(args).exitCode, 0) << args;
    }
    EXPECT_EQ(Rebound("play-sheet --level 999 --headless --frames 20").exitCode, 2);
}

// The good list gives item 104 before round 1 and item 100 before round 12. The bad ones cover
// empty lists, a missing or extra part, a trailing separator, round 0, and an item that is
// negative or not a number.
TEST(BoardCommands, ItemUsesParse) {
    EXPECT_EQ(ParseItemUses("104@1;100@12"), (std::vector<ItemUse>{{104, 1}, {100, 12}}));
    for (const char* bad : {"", ";", "104", "104@", "@1", "104@0", "104@1;", "x@1", "104@1@2", "-5@1"})
        EXPECT_FALSE(ParseItemUses(bad)) << bad;
}

// Any change to ball motion, contacts, the round cycle or the sim output changes this hash. When such a
// change is meant, run the test, check that the new sim output is right, and put the printed hash here.
TEST(BoardCommands, LongSimulationMatchesItsGoldenHash) {
    // The hash covers the printed text, so a change in format or field order alters it just as a
    // change in play does.
    constexpr std::uint64_t GOLDEN = 0x2e6d909aa1cf1abdull;
    BoardSimulation sim(5);
    ASSERT_TRUE(sim.StartLevel(test::ScenarioText("long_level.json"), 30));
    // The adjacent literals join into one string, so the last of the twelve shots is 600,1300.
    // Changing the seed, the ball count, the sheet or a shot also calls for a new hash.
    const auto shots = ParseShots(
        "200,900;900,1000;540,1300;100,500;1000,700;300,1300;700,900;450,1000;800,1200;150,800;950,600;600,"
        "1300");
    ASSERT_TRUE(shots);
    std::ostringstream out;
    PlayShots(sim, *shots, out);
    // A mismatch prints the new hash in hexadecimal together with the whole output, so both can be
    // examined without another run.
    EXPECT_EQ(Fnv1a(out.str()), GOLDEN) << std::hex << "hash 0x" << Fnv1a(out.str()) << std::dec << " of\n"
                                        << out.str();
}

// Code 2 tells refused input apart from other failures: a shell reports 127 for a program it
// cannot find and 128 plus the signal for a crash, such as 139 for signal 11.
TEST(BoardCommands, BadInputExitsWithCode2) {
    const std::string notJson = WriteFile("not.json", "this is not json");
    const std::string noExcel = WriteFile("noexcel.json", R"({"rows":[]})");
    // This sheet is valid, so the cases that use it fail because of their other arguments alone.
    const std::string good = WriteFile("good.json", test::SheetText({{"1;3"}}));
    const std::string missing = (tests::ProcessTempDir() / "missing.json").string();
    // Beyond files that cannot be read, the cases cover a missing or doubled choice of board,
    // unknown modes and levels, malformed or far too large aims, ball counts outside the range, a
    // ball count given for a level or mode that sets its own, and items that cannot be used.
    const std::string cases[] = {
        "dump-board --sheet " + missing,
        "dump-board --sheet " + notJson,
        "dump-board --sheet " + noExcel,
        "dump-board",
        "sim --sheet " + missing + " --shots 1,2",
        "sim --sheet " + noExcel + " --shots 1,2",
        "sim --sheet " + good + " --shots \"1,2;x,3\"",
        "sim --sheet " + good + " --shots \"\"",
        "sim --sheet " + good + " --shots 1",
        "sim --sheet " + good,
        "sim --sheet " + good + " --shots 1,2 --balls 0",
        "sim --sheet " + good + " --shots 1,2 --balls many",
        "sim --sheet " + good + " --shots 1,2 --balls 10001",
        "sim --sheet " + good + " --shots 1e20,1e20",
        "sim --sheet " + good + " --shots 1,2000000",
        "play-sheet " + missing,
        "dump-board --level 999",
        "dump-board --level 1 --mode classic",
        "dump-board --sheet " + good + " --level 1",
        "dump-board --mode",
        "dump-board --mode endless",
        "sim --level 1 --balls 3 --shots 1,2",
        "sim --mode oneshot --balls 3 --shots 1,2",
        "sim --level 1 --shots 1,2 --use-item 104",
        "sim --level 1 --shots 1,2 --use-item 104@0",
        "sim --level 1 --shots 1,2 --use-item 6@1",
        "sim --level 1 --shots 1,2 --use-item 999@1",
    };
    for (const std::string& args : cases) {
        const CommandRun run = Rebound(args);
        EXPECT_EQ(run.exitCode, 2) << args;
        // The output must be empty even when part of the input is good: in "1,2;x,3" the first
        // shot is valid, yet no round may be printed, so the whole list has to be checked before
        // play starts.
        EXPECT_TRUE(run.out.empty()) << args;
    }
}

// Spaces around a number, negative values and exponents are accepted, so "1e2,5" reads as 100 and
// 5. A trailing separator, a missing or third coordinate, nan and inf make the whole list invalid.
TEST(BoardCommands, ShotListsParse) {
    const auto shots = ParseShots("1,2; 3.5 ,-4;1e2,5");
    ASSERT_TRUE(shots);
    EXPECT_EQ(*shots, (std::vector<engine::Vec2>{{1, 2}, {3.5f, -4}, {100, 5}}));
    for (const char* bad : {"", ";", "1,2;", "1;2", "1,2,3", "nan,1", "inf,2", ",1"})
        EXPECT_FALSE(ParseShots(bad)) << bad;
}

}  // namespace
}  // namespace rebound
