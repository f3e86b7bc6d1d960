/*
 * Checks content validation at two levels: ValidateContent called directly on the fixture sets,
 * and the built game run as a separate process with its validate-content and dump-content
 * commands. The direct tests compare the report's summary and problem lines. The command tests go
 * through Rebound, which returns the exit code and the standard output, and so check what a caller
 * of the program gets.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "content/ContentValidator.h"
#include "tests/PipeRun.h"
#include "tests/TempDir.h"
#include "tests/content/ContentTestBase.h"

namespace rebound {
namespace {

using CommandRun = tests::PipeRun;

/// The built game with a data directory of its own and the given assets.
CommandRun Rebound(const std::string& command, const std::filesystem::path& assets) {
    // This object has to live until RunPipe returns, because the child process works in its
    // directory. Standard error is discarded, so the captured text holds only what the command
    // prints as its result.
    const tests::TempDir data;
    const std::string line = std::string(REBOUND_BINARY) + " --data-dir '" + data.Path().string() +
                             "' --assets '" + assets.string() + "' " + command + " 2>/dev/null";
    return tests::RunPipe(line);
}

// A final newline adds no empty entry: "a\nb\n" gives two lines and empty text gives none, so the
// size can be compared directly with the number of printed lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class ContentValidatorTest : public test::ContentTest {};

TEST_F(ContentValidatorTest, TheFixtureContentPasses) {
    UseAssets(test::ContentFixture("good"));
    const ContentReport report = ValidateContent();
    // The message after the expectation is evaluated only when it fails, so front() is not called
    // on the empty problem list of a good report.
    EXPECT_TRUE(report.Ok()) << report.problems.front();
    EXPECT_EQ(
        report.summary,
        "content: 3 levels (3 layout sheets), 10 items, 7 skills, 11 effects, 2 ball skins, 4 shop rows, "
        "2 tag levels; 0 problems");
}

TEST_F(ContentValidatorTest, EveryFaultOfTheBrokenSetIsNamedWithItsFileAndRow) {
    UseAssets(test::ContentFixture("broken"));
    const ContentReport report = ValidateContent();
    // These are beginnings of problem lines, not whole lines; the effectParam entry, for instance,
    // stops before the reason. Their order here does not matter. Some faults need two sheets to be
    // seen: Level_Sheet1 row 1 claims 9 bricks, but its layout has 2 to clear.
    const std::vector<std::string> expected = {
        "Excel2Json/Item_Sheet1.json row 3: repeats id 101; skipped",
        "Excel2Json/Item_Sheet1.json: the item button 103 has no row",
        "Excel2Json/Item_Sheet1.json row 5: column \"price\" is not an integer; read as 0 (\"cheap\")",
        "Excel2Json/Item_Sheet1.json row 2: id 102: skill 777 is not in Skill_Sheet1",
        "Excel2Json/Item_Sheet1.json row 4: id 105: type 3 is neither 1 (Active) nor 2 (Passive)",
        "Excel2Json/Skill_Sheet1.json row 1: id 100: effect 12 is not 1..11",
        "Excel2Json/Skill_Sheet1.json row 2: id 101: effectParam \"ballCount:1\": ",
        "Excel2Json/Skill_Sheet1.json row 3: id 102: trigger 0 is not 1..3",
        "Excel2Json/Effect_Sheet1.json: Resource Excel2Json/Effect_Sheet1 is not valid JSON",
        "Excel2Json/Level_Sheet1.json row 1: id 1: the first level must be 20001_Sheet1",
        "Excel2Json/Level_Sheet1.json row 1: id 1: bricks 9 disagrees with layout sheet \"broken_layout\", "
        "which has 2 to clear",
        "Excel2Json/Level_Sheet1.json row 3: id 9 is outside 1..5",
        "Excel2Json/Level_Sheet1.json row 3: id 9: layout sheet \"broken_layout\" is already the sheet of "
        "level 1",
        "Excel2Json/Level_Sheet1.json row 2: id 2: layout sheet \"missing_layout\" is missing",
        "Excel2Json/empty_layout.json: has no brick to clear",
        "Excel2Json/tall_layout.json: has 65 lines, more than the 64",
        "Excel2Json/broken_layout.json row 1: column 1: cell \"18;3\": type 18 is the end marker",
        "Excel2Json/broken_layout.json row 1: column 2: cell \"1;x\": the count is not an integer",
        "Excel2Json/broken_layout.json row 2: column 3: cell \"abc\": the type is not an integer",
        "Excel2Json/broken_layout.json row 2: column 4: cell \"-1;2\": type -1 is negative",
        "Excel2Json/broken_layout.json row 2: column 5: cell 1.5 is neither text nor an integer",
        "Excel2Json/broken_layout.json row 3: is not an object of cells",
        "Excel2Json/broken_layout.json row 4: key \"01\" is not a column \"1\"..\"11\"",
        "Excel2Json/broken_layout.json row 4: column 1: cell \"1;0\": a numbered brick of type 1 needs a "
        "count",
        "Excel2Json/broken_layout.json row 4: key \"12\" is not a column",
        "Excel2Json/broken_layout.json row 4: column 2: cell \"99;5\": type 99 is not a brick type",
        "Excel2Json/broken_layout.json row 4: column 3: cell \"1;5000\": count 5000 is above 999",
        "Excel2Json/broken_layout.json row 5: column 4: an iron brick on the bottom line can never be "
        "cleared",
        "Excel2Json/BallSkin_Sheet1: the sheet is missing",
        "Excel2Json/Shop_Sheet1.json row 1: id 1: ball skin 9 is not in BallSkin_Sheet1",
        "Excel2Json/Level_Tag_Sheet1.json row 1: \"level\" is not a decimal integer",
        "Excel2Json/Level_Tag_Sheet1.json row 2: level 7 is not in Level_Sheet1",
        "Excel2Json/GuideLine_Sheet1.json: has no end point 12",
    };
    for (const std::string& part : expected) {
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a "begins with" test; a match further inside the line does not count.
        const bool found = std::any_of(report.problems.begin(), report.problems.end(),
                                       [&](const std::string& line) { return line.rfind(part, 0) == 0; });
        EXPECT_TRUE(found) << "missing: " << part;
    }
    std::string all;
    for (const std::string& line : report.problems) all += "\n  " + line;
    // The loop above finds missing problems only. Equal counts also catch an extra one, so a fault
    // added to the broken set needs its own entry here and raises the line count expected from the
    // command below.
    EXPECT_EQ(report.problems.size(), expected.size()) << all;
}

TEST(ContentCommands, ValidateContentExitsTwoWithOneLinePerProblemAndZeroWithASummary) {
    const CommandRun good = Rebound("validate-content", test::ContentFixture("good"));
    EXPECT_EQ(good.exitCode, 0);
    EXPECT_EQ(Lines(good.out).size(), 1u) << good.out;

    const CommandRun broken = Rebound("validate-content", test::ContentFixture("broken"));
    EXPECT_EQ(broken.exitCode, 2);
    const std::vector<std::string> lines = Lines(broken.out);
    // This has to stop the test on failure, since back() below needs at least one line.
    ASSERT_EQ(lines.size(), 34u) << broken.out;  // 33 problems and the summary
    EXPECT_EQ(lines.back().rfind("content: ", 0), 0u);
}

TEST(ContentCommands, TheShippedContentValidates) {
    const std::filesystem::path assets = std::filesystem::path(REBOUND_SOURCE_DIR) / "assets";
    const CommandRun run = Rebound("validate-content", assets);
    EXPECT_EQ(run.exitCode, 0) << run.out;
}

TEST(ContentCommands, DumpContentPrintsEveryTableInSheetOrderWithItsColumns) {
    const CommandRun run = Rebound("dump-content", test::ContentFixture("good"));
    // Stops here on failure, because the parse below would throw on output that is not complete
    // JSON.
    ASSERT_EQ(run.exitCode, 0);
    // The ordered type keeps keys as they were printed. Plain nlohmann::json sorts them by name,
    // which would make the checks of table and column order meaningless.
    const auto dump = nlohmann::ordered_json::parse(run.out);
    std::vector<std::string> tables;
    for (const auto& item : dump.items()) tables.push_back(item.key());
    EXPECT_EQ(tables, (std::vector<std::string>{"LevelData", "ItemData", "SkillData", "EffectData",
                                                "BallSkinData", "ShopData", "LevelTag"}));

    std::vector<std::string> columns;
    for (const auto& item : dump["ItemData"][0].items()) columns.push_back(item.key());
    EXPECT_EQ(columns,
              (std::vector<std::string>{"id", "name", "type", "price", "skill", "icon", "affectGame"}));
    EXPECT_EQ(dump["ItemData"][0]["id"], 101);  // sheet order, not id order
    EXPECT_EQ(dump["ItemData"][1]["id"], 100);
    // The sheet row has this key, but it is not a column of the table, so it is left out of the
    // dump. The reverse holds for bricks below: the row lacks it and the dump prints 0.
    EXPECT_EQ(dump["ItemData"][0].count("designerNote"), 0u);
    EXPECT_EQ(dump["LevelData"][1]["bricks"], 0);
    EXPECT_EQ(dump["ShopData"][2]["price"], 99.5);
    // The tag levels are dumped as a bare array of level numbers, not as row objects like the
    // other tables.
    EXPECT_EQ(dump["LevelTag"], nlohmann::ordered_json::parse("[2,3]"));
    EXPECT_EQ(dump["EffectData"].size(), 11u);
}

}  // namespace
}  // namespace rebound
