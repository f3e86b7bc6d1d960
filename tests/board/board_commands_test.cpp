/*
 * Checks the board commands from two sides. Most tests write a sheet to the temp directory, run
 * the built program in a child process and judge its exit code and stdout. The hash and shot-list
 * tests call the simulation and the parser in this process instead. The program tests depend on
 * two paths set at build time, REBOUND_BINARY and REBOUND_SOURCE_DIR. Expected values are exact,
 * down to key order and output bytes, so a harmless-looking change of format fails here too.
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
#include "app/commands/BoardSimulation.h"
#include "tests/board/ScenarioFile.h"
#include "tests/board/SheetText.h"

namespace rebound {
namespace {

struct CommandRun {
    int exitCode = -1;
    std::string out;
};

// The arguments go to a shell as they stand, so the caller must quote whatever the shell would act
// on. Stderr is discarded, which leaves only stdout in the result.
CommandRun Rebound(const std::string& args) {
    CommandRun run;
    const std::string command = std::string(REBOUND_BINARY) + " " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    // The pipe is read to its end before pclose waits, so a child with much output cannot block on
    // a full pipe.
    const int status = pclose(pipe);
    // The exit code is defined only for a normal exit. Otherwise the result is -1, which matches
    // neither the 0 nor the 2 that the tests expect.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string WriteFile(const std::string& name, const std::string& text) {
    const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / name;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before its path reaches a child process. An existing file of the same name is
    // overwritten.
    std::ofstream(path) << text;
    return path.string();
}

// ordered_json keeps keys in the order they were parsed, so comparing this list checks their order
// as well as their presence.
std::vector<std::string> Keys(const nlohmann::ordered_json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    return keys;
}

// 64-bit FNV-1a. The bytes are taken as unsigned so that values above 127 are not sign-extended,
// and the product wraps modulo 2^64.
std::uint64_t Fnv1a(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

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
    // Five bricks but four to clear: the ray brick, type 7, is left out.
    EXPECT_EQ(board["brickRestCount"], 4);
    EXPECT_EQ(board["brickNumberMax"], 40);
    EXPECT_EQ(board["emissionX"], 540);
    const auto& bricks = board["bricks"];
    ASSERT_EQ(bricks.size(), 5u);
    // Row 0 first, left to right.
    EXPECT_EQ(Keys(bricks[0]), (std::vector<std::string>{"row", "col", "type", "typeName", "number", "name",
                                                         "active", "colorIndex"}));
    EXPECT_EQ(bricks[0]["name"], "Brick(1, 1) HorizontalRay 0");
    EXPECT_EQ(bricks[0]["colorIndex"], -1);
    EXPECT_EQ(bricks[1]["typeName"], "Right");
    EXPECT_EQ(bricks[1]["colorIndex"], 4);
    EXPECT_EQ(bricks[2]["name"], "Brick(2, 1) Square 12");
    // The ramp is (number - 1) * 4 / (largest - 1) in whole numbers: 11 * 4 / 39 gives 1 here, and
    // the brick numbered 40 gives 39 * 4 / 39 = 4.
    EXPECT_EQ(bricks[2]["colorIndex"], (11 * 4) / 39);
    EXPECT_EQ(bricks[3]["type"], 12);
    // Sheet types 25 and 19 both load as type 12; the first starts closed, the second open.
    EXPECT_EQ(bricks[3]["gearOpen"], false);
    EXPECT_EQ(bricks[4]["gearOpen"], true);
    EXPECT_EQ(bricks[4]["active"], true);
}

TEST(BoardCommands, SimRunsAreByteIdentical) {
    // The shot list is quoted because a bare semicolon would end the shell command after the first
    // shot.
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
              (std::vector<std::string>{"round", "state", "ballCount", "emissionX", "brickRestCount",
                                        "escaped", "embedded", "roundSeconds"}));
    EXPECT_EQ(round["escaped"], 0);
    EXPECT_EQ(round["embedded"], 0);
    std::string last;
    while (std::getline(lines, line)) last = line;
    EXPECT_EQ(Keys(nlohmann::ordered_json::parse(last)),
              (std::vector<std::string>{"final", "state", "rounds"}));
}

// Any change to ball motion, contacts, the round cycle or the sim output changes this hash. When such a
// change is meant, run the test, check that the new sim output is right, and put the printed hash here.
TEST(BoardCommands, LongSimulationMatchesItsGoldenHash) {
    constexpr std::uint64_t GOLDEN = 0xa5da28ec795f56c0ull;
    BoardSimulation sim(5);
    ASSERT_TRUE(sim.StartLevel(test::ScenarioText("long_level.json"), 30));
    const auto shots = ParseShots(
        "200,900;900,1000;540,1300;100,500;1000,700;300,1300;700,900;450,1000;800,1200;150,800;950,600;600,"
        "1300");
    ASSERT_TRUE(shots);
    std::ostringstream out;
    PlayShots(sim, *shots, out);
    // A mismatch prints the new hash in hex, ready for GOLDEN, with the whole output behind it.
    EXPECT_EQ(Fnv1a(out.str()), GOLDEN) << std::hex << "hash 0x" << Fnv1a(out.str()) << std::dec << " of\n"
                                        << out.str();
}

TEST(BoardCommands, BadInputExitsWithCode2) {
    const std::string notJson = WriteFile("not.json", "this is not json");
    const std::string noExcel = WriteFile("noexcel.json", R"({"rows":[]})");
    // This sheet is valid, so in the cases that use it only the shots or the ball count can cause
    // the failure.
    const std::string good = WriteFile("good.json", test::SheetText({{"1;3"}}));
    const std::string missing = (std::filesystem::path(::testing::TempDir()) / "missing.json").string();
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
        "play-sheet " + missing,
    };
    for (const std::string& args : cases) {
        const CommandRun run = Rebound(args);
        EXPECT_EQ(run.exitCode, 2) << args;
        // Even \"1,2;x,3\", whose first shot is valid, must print nothing: the list is checked
        // before play starts.
        EXPECT_TRUE(run.out.empty()) << args;
    }
}

TEST(BoardCommands, ShotListsParse) {
    // Spaces around a number and exponents are accepted, so 1e2 becomes 100. One bad pair, a
    // trailing semicolon or a value that is not finite rejects the whole list.
    const auto shots = ParseShots("1,2; 3.5 ,-4;1e2,5");
    ASSERT_TRUE(shots);
    EXPECT_EQ(*shots, (std::vector<engine::Vec2>{{1, 2}, {3.5f, -4}, {100, 5}}));
    for (const char* bad : {"", ";", "1,2;", "1;2", "1,2,3", "nan,1", "inf,2", ",1"})
        EXPECT_FALSE(ParseShots(bad)) << bad;
}

}  // namespace
}  // namespace rebound
