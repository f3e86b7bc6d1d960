/*
 * Runs the built game as a separate process on script files and judges it by what it leaves
 * behind: JSON dumps on its output, stored keys and a log of statistics events. Each test has its
 * own temporary directory, and the data in it outlives a single run, so a second run acts as a
 * restart of the same player. Keys are set and read through the game's own data command, which is
 * another run. Since a run replaces the captured output, a script's dumps have to be taken before
 * the next key is read or set.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/PipeRun.h"
#include "tests/TempDir.h"

namespace rebound {
namespace {

namespace fs = std::filesystem;

// The built game on the scripts of tests/scripts, in a data directory of its own.
class MetaScript : public ::testing::Test {
protected:
    // A player past the first-level guide, whose mask would take every tap but level 1's.
    void SetUp() override { Set("guide_id_1", "0"); }
    // Runs the game's command line; the dumps of a script are read from its output.
    int Run(const std::string& args) {
        // The paths are in single quotes so that the shell keeps one with spaces whole. Error
        // output goes to a file of its own, which keeps the captured stream down to the dumps.
        const tests::PipeRun run =
            tests::RunPipe("'" + std::string(REBOUND_BINARY) + "' --data-dir '" + (temp / "data").string() +
                           "' " + args + " 2>'" + (temp / "err.txt").string() + "'");
        // Replaces the output of the previous run, and the redirection above likewise overwrites
        // err.txt. Both therefore describe the latest run.
        out = run.out;
        return run.exitCode;
    }
    int Script(const std::string& fixture, const std::string& extra = "") {
        const fs::path file = fs::path(REBOUND_SOURCE_DIR) / "tests/scripts" / fixture;
        // The extra text is added to the shell command as it is, so a caller quotes its own paths.
        return Run("--headless --script '" + file.string() + "' " + extra);
    }
    std::string Err() const {
        std::ifstream in(temp / "err.txt");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::vector<nlohmann::json> Dumps() const {
        std::vector<nlohmann::json> dumps;
        std::istringstream lines(out);
        // A line that is not valid JSON, even an empty one, makes parse throw, so stray output
        // fails the test instead of being passed over.
        for (std::string line; std::getline(lines, line);) dumps.push_back(nlohmann::json::parse(line));
        return dumps;
    }
    std::string Get(const std::string& key) {
        // A failing exit code is read as an absent key. Otherwise the value is the first line;
        // without a newline find gives npos and substr keeps the whole output.
        if (Run("data get " + key) != 0) return "(none)";
        return out.substr(0, out.find('\n'));
    }
    void Set(const std::string& key, const std::string& value) {
        // Key and value reach the shell unquoted, so they have to be single plain words.
        ASSERT_EQ(Run("data set " + key + " " + value), 0) << Err();
    }
    std::string Config(const std::string& json) const {
        // The file lies beside the data directory, not in it, so clearing the data leaves it in
        // place. Another call overwrites it.
        return "--config '" + temp.Write("config.json", json).string() + "'";
    }
    // The statistics events of one operation, as "object/entrance/tab".
    std::vector<std::string> Events(const std::string& op) const {
        std::vector<std::string> events;
        std::ifstream in(temp / "data" / "stats.jsonl");
        // If no log was written the loop does not run and the list is empty, which is what the
        // tests expecting no event compare with.
        for (std::string line; std::getline(in, line);) {
            const auto event = nlohmann::json::parse(line);
            // Entries without an op count as an empty name and are skipped. A matching one must
            // hold the three fields below as strings.
            if (event.value("op", "") != op) continue;
            events.push_back(event["object"].get<std::string>() + "/" + event["entrance"].get<std::string>() +
                             "/" + event["tab"].get<std::string>());
        }
        return events;
    }
    // Whether the dump shows text; a box breaks long messages over lines at its spaces.
    static bool Shows(const nlohmann::json& dump, const std::string& text) {
        for (const auto& shown : dump["texts"]) {
            std::string flat = shown["text"].get<std::string>();
            std::replace(flat.begin(), flat.end(), '\n', ' ');
            if (flat == text) return true;
        }
        return false;
    }

    tests::TempDir temp;
    std::string out;
};

// A fixed morning time keeps several runs on one calendar day, whatever the date of the machine.
constexpr const char* NOW = "--now 2026-12-25T08:00:00Z";

TEST_F(MetaScript, ASignInJustBeforeAndJustAfterMidnightBothCountAndASecondOneThatDayDoesNot) {
    // The clock starts one minute before midnight UTC, so the script crosses into the next day
    // within a single run.
    ASSERT_EQ(Script("sign_in_midnight.txt", "--now 2026-12-24T23:59:00Z"), 0) << Err();
    const auto dumps = Dumps();
    ASSERT_EQ(dumps.size(), 2u) << out;
    EXPECT_EQ(dumps[1]["current"], "SignPanel");
    // Day 1 (50 gems) and day 2 (60 gems and an item); the third press gave nothing.
    EXPECT_EQ(dumps[1]["gems"].get<int>() - dumps[0]["gems"].get<int>(), 110);
    // Both the day in the cycle and the total number of sign-ins stand at 2, so the press that
    // gave nothing moved neither.
    EXPECT_EQ(Get("CURRENT_SIGN_DAY"), "2");
    EXPECT_EQ(Get("sign_day"), "2");
    // The last field is the day of the cycle. Days 1 and 2 were collected, while the panel was
    // also shown with day 3 next in line, hence three shows against two collects.
    EXPECT_EQ(Events("bricks_dailyreward_collect"), (std::vector<std::string>{"/2/1", "/2/2"}));
    EXPECT_EQ(Events("bricks_dailyreward_show"), (std::vector<std::string>{"/2/1", "/2/2", "/2/3"}));
}

TEST_F(MetaScript, AfterTheSeventhDayTheNextSignInStartsTheCycleAgainAtDay1) {
    ASSERT_EQ(Script("sign_in_week.txt", NOW), 0) << Err();
    const auto dumps = Dumps();
    ASSERT_EQ(dumps.size(), 3u) << out;
    const int before = dumps[0]["gems"].get<int>();
    // The seven days' gems, then day 1's again.
    EXPECT_EQ(dumps[1]["gems"].get<int>() - before, 50 + 60 + 80 + 0 + 100 + 120 + 200);
    // The total so far is 610, and day 1 pays its 50 again: 660 above the start.
    EXPECT_EQ(dumps[2]["gems"].get<int>() - before, 610 + 50);
    // The two counters part here. The day in the cycle goes back to 1 after 7, while the total
    // goes on to 8.
    EXPECT_EQ(Get("CURRENT_SIGN_DAY"), "1");
    EXPECT_EQ(Get("sign_day"), "8");
    EXPECT_EQ(Events("bricks_dailyreward_collect").size(), 8u);
}

TEST_F(MetaScript, WithoutAVideoTheExtraRewardCostsTwentyGemsAndNineteenOnlyOfferTheShop) {
    struct Case {
        int gems;
        const char* script;
        int gemsAfter;
        const char* extraDay;
    };
    // Day 1's extra reward is 50 gems.
    const Case cases[] = {{20, "sign_in_extra.txt", 20 + 50 - 20, "1"},
                          {19, "sign_in_short.txt", 19, "(none)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gems);
        // The second case needs a player who has not signed in, so the data of the first is
        // dropped. That also removes the guide key from SetUp, which is why it is set again.
        fs::remove_all(temp / "data");
        Set("guide_id_1", "0");
        const std::string noVideo = Config(R"({"adsFillRate": 0})");
        ASSERT_EQ(Script("sign_in_today.txt", std::string(NOW) + " " + noVideo), 0) << Err();
        // The balance is set after the sign-in, because day 1 pays 50 gems of its own and would
        // lift both cases over the price.
        Set("gems", std::to_string(c.gems));
        ASSERT_EQ(Script(c.script, std::string(NOW) + " " + noVideo), 0) << Err();
        const auto dumps = Dumps();
        ASSERT_EQ(dumps.size(), 2u) << out;
        // With 20 gems the price is taken and the reward paid, 20 - 20 + 50 = 50; with 19 nothing
        // moves.
        EXPECT_EQ(dumps[1]["gems"], c.gemsAfter);
        EXPECT_EQ(Get("extra_day"), c.extraDay);
        const bool paid = c.gems >= 20;
        if (paid) {
            EXPECT_TRUE(
                Shows(dumps[0], "Video Loading Failed. Will you want to cost 20 Gems to get extra reward?"));
        } else {
            // The shortage box's sure opens the gem shop.
            EXPECT_TRUE(Shows(dumps[0], "Don't have enough Gems, Go shop some Gems?"));
            EXPECT_EQ(dumps[1]["current"], "ShopDialog");
        }
        // The first field tells how the extra reward was got: 2 for gems here, 1 for a video in
        // the next test.
        EXPECT_EQ(Events("bricks_dailyreward_extra"),
                  paid ? std::vector<std::string>{"2/2/1"} : std::vector<std::string>{});
        EXPECT_EQ(Events("bricks_gems_expend"),
                  paid ? std::vector<std::string>{"6/-1/-1"} : std::vector<std::string>{});
        // A shortage and an expense exclude each other, so exactly one of these two lists is
        // filled in each case.
        EXPECT_EQ(Events("bricks_gems_lack"),
                  paid ? std::vector<std::string>{} : std::vector<std::string>{"6/-1/-1"});
    }
}

TEST_F(MetaScript, AWatchedVideoGivesTheExtraRewardForNothing) {
    // A fill rate of 1 with no loading delay has a video ready at once, and it lasts one second so
    // that the script can sit through it.
    const std::string video = Config(R"({"adsFillRate": 1, "adsLoadDelay": 0, "adsVideoSeconds": 1})");
    ASSERT_EQ(Script("sign_in_today.txt", std::string(NOW) + " " + video), 0) << Err();
    // With no gems at all the paid way is closed, so the 50 at the end can come from the video
    // alone.
    Set("gems", "0");
    ASSERT_EQ(Script("sign_in_video.txt", std::string(NOW) + " " + video), 0) << Err();
    const auto dumps = Dumps();
    ASSERT_EQ(dumps.size(), 1u) << out;
    // Day 1's extra reward.
    EXPECT_EQ(dumps[0]["gems"], 50);
    EXPECT_EQ(Get("extra_day"), "1");
    EXPECT_EQ(Events("bricks_dailyreward_extra"), std::vector<std::string>{"1/2/1"});
}

TEST_F(MetaScript, TheSoundAndMusicSwitchesSurviveARestart) {
    ASSERT_EQ(Script("settings_switches.txt"), 0) << Err();
    // A second process on the same data directory: what it shows can have come from storage and
    // nothing else.
    ASSERT_EQ(Script("settings_open.txt"), 0) << Err();
    const auto dumps = Dumps();
    ASSERT_EQ(dumps.size(), 1u) << out;
    // The switches' words in draw order: sound first, then music.
    std::vector<std::string> states;
    for (const auto& text : dumps[0]["texts"])
        if (text["layer"] == "SettingDialog" && text["name"] == "state") states.push_back(text["text"]);
    EXPECT_EQ(states, (std::vector<std::string>{"OFF", "ON"}));
    // The stored keys hold the opposite of the shown words: 1 means stopped, so OFF goes with 1
    // and ON with 0.
    EXPECT_EQ(Get("IS_STOP_SOUND"), "1");
    EXPECT_EQ(Get("IS_STOP_BGMUSIC"), "0");
}

}  // namespace
}  // namespace rebound
