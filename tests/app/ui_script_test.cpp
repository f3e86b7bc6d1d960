#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/script/Script.h"

namespace rebound {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the built game on a script in a scratch directory of its own.
class UiScript : public ::testing::Test {
protected:
    UiScript() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
              ("rebound-script-" + std::string(info->name()) + "-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~UiScript() override { fs::remove_all(dir); }

    int Run(const std::string& args) {
        const std::string command = "cd '" + dir.string() + "' && '" + std::string(REBOUND_BINARY) +
                                    "' --data-dir '" + (dir / "data").string() + "' --headless " + args +
                                    " >out.txt 2>err.txt";
        const int status = std::system(command.c_str());
        out = ReadFile(dir / "out.txt");
        err = ReadFile(dir / "err.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    int RunText(const std::string& script, const std::string& extra = "") {
        std::ofstream(dir / "script.txt") << script;
        return Run("--script script.txt " + extra);
    }
    static std::string Fixture(const std::string& name) {
        return "'" + (fs::path(REBOUND_SOURCE_DIR) / "tests/scripts" / name).string() + "'";
    }
    std::vector<nlohmann::json> Dumps() const {
        std::vector<nlohmann::json> dumps;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);) dumps.push_back(nlohmann::json::parse(line));
        return dumps;
    }

    fs::path dir;
    std::string out;
    std::string err;
};

TEST_F(UiScript, AGeneralDialogSitsOverTheClickableScreenUntilTheBackKeyDismissesIt) {
    // A player past the first-level guide, whose mask would take the tap on the rules.
    ASSERT_EQ(Run("data set guide_id_1 0"), 0) << err;
    ASSERT_EQ(Run("--script " + Fixture("general_dialog.txt")), 0) << err;
    const auto dumps = Dumps();
    ASSERT_EQ(dumps.size(), 2u) << out;
    const nlohmann::json& open = dumps[0];
    EXPECT_EQ(open["stack"], nlohmann::json::parse(R"([{"name":"LevelPanel","dialog":false,"active":true},
                                                      {"name":"HowToPlay","dialog":true,"active":true}])"));
    EXPECT_EQ(open["current"], "HowToPlay");
    EXPECT_EQ(open["transition"], false);
    EXPECT_EQ(open["board"], nullptr);
    // The screen right below a dialog may still be clicked; the dialog's button is drawn last.
    bool sawScreenButton = false;
    for (const auto& button : open["buttons"]) {
        if (button["layer"] == "LevelPanel") {
            sawScreenButton = true;
            EXPECT_TRUE(button["clickable"].get<bool>()) << button;
        }
    }
    EXPECT_TRUE(sawScreenButton);
    EXPECT_EQ(open["buttons"].back()["name"], "button_positive");
    bool sawText = false;
    for (const auto& text : open["texts"])
        sawText =
            sawText || text["text"] == "Drag to aim, release to fire.\nBreak the bricks before they land.";
    EXPECT_TRUE(sawText);

    const nlohmann::json& closed = dumps[1];
    EXPECT_EQ(closed["stack"],
              nlohmann::json::parse(R"([{"name":"LevelPanel","dialog":false,"active":true}])"));
    EXPECT_EQ(closed["current"], "LevelPanel");
    for (const auto& button : closed["buttons"]) EXPECT_NE(button["layer"], "HowToPlay");
}

TEST_F(UiScript, APlayedShotShowsOnTheBoardAndHomeReturnsToTheLevelSelect) {
    ASSERT_EQ(Run("--script " + Fixture("play_level.txt")), 0) << err;
    const auto dumps = Dumps();
    ASSERT_EQ(dumps.size(), 1u) << out;
    const nlohmann::json& board = dumps[0]["board"];
    EXPECT_EQ(board["mode"], "Normal");
    EXPECT_EQ(board["level"], 1);
    EXPECT_EQ(board["state"], "Aiming");
    EXPECT_GT(board["score"].get<int>(), 0);
}

bool HasButton(const nlohmann::json& dump, const std::string& layer, const std::string& name) {
    for (const auto& button : dump["buttons"])
        if (button["layer"] == layer && button["name"] == name) return true;
    return false;
}

TEST_F(UiScript, ANewPlayersFirstTapCanOnlyBeLevel1) {
    ASSERT_EQ(Run("--script " + Fixture("first_level_guide.txt")), 0) << err;
    const auto dumps = Dumps();
    ASSERT_EQ(dumps.size(), 3u) << out;
    EXPECT_TRUE(HasButton(dumps[0], "LevelPanel", "highLightMask")) << dumps[0];
    EXPECT_EQ(dumps[1]["stack"].size(), 1u);
    EXPECT_EQ(dumps[1]["current"], "LevelPanel");
    EXPECT_EQ(dumps[2]["current"], "PreviewDialog");
    EXPECT_EQ(dumps[2]["board"]["level"], 1);
}

// The shots recorded for level 1 by the level tools, as script lines that wait for the board between them.
std::string RecordedShotsOfLevel1() {
    std::ifstream in(fs::path(REBOUND_SOURCE_DIR) / "tools/levels/solutions.json");
    for (const auto& entry : nlohmann::json::parse(in)) {
        if (entry.at("level") != 1) continue;
        std::string lines;
        std::istringstream shots(entry.at("shots").get<std::string>());
        for (std::string shot; std::getline(shots, shot, ';');) {
            std::replace(shot.begin(), shot.end(), ',', ' ');
            lines += "wait-state Aiming 60\nshot " + shot + "\n";
        }
        return lines;
    }
    return {};
}

TEST_F(UiScript, Level1WonFromTheLevelSelectRecordsItsStarsAndOpensLevel2) {
    std::string script = ReadFile(fs::path(REBOUND_SOURCE_DIR) / "tests/scripts/win_level.txt");
    const std::string shots = RecordedShotsOfLevel1();
    ASSERT_FALSE(shots.empty());
    script.replace(script.find("SHOTS\n"), 6, shots);
    ASSERT_EQ(RunText(script), 0) << err;
    const auto settled = Dumps();
    ASSERT_EQ(settled.size(), 1u) << out;
    EXPECT_EQ(settled[0]["current"], "SettlePanel");
    EXPECT_EQ(settled[0]["board"]["state"], "Completed");
    for (const char* shot : {"levels.png", "preview.png", "board.png", "settle.png"})
        EXPECT_TRUE(fs::exists(dir / shot)) << shot;

    ASSERT_EQ(Run("data get pass_level_data"), 0) << err;
    const auto record = nlohmann::json::parse(out);
    EXPECT_EQ(record["keys"], nlohmann::json::parse("[1]"));
    ASSERT_EQ(record["values"].size(), 1u);
    EXPECT_GE(record["values"][0].get<int>(), 1);

    // The next start: the sign-in a returning player who has not signed today meets first, closed; then
    // level 2 is open, with the first-level guide gone, and can be clicked into its preview.
    const std::string home = "wait-layer SignPanel\nclick close\nwait-layer LevelPanel\n";
    ASSERT_EQ(RunText(home + "dump\nclick lv_2\nwait-layer PreviewDialog\ndump\n"), 0) << err;
    EXPECT_FALSE(HasButton(Dumps().at(0), "LevelPanel", "highLightMask"));
    EXPECT_EQ(Dumps().at(1)["board"]["level"], 2);
    // Level 3 is still locked: its entry takes the tap and nothing opens.
    ASSERT_EQ(RunText(home + "click lv_3\nwait 1\ndump\n"), 0) << err;
    EXPECT_EQ(Dumps().at(0)["current"], "LevelPanel");
}

// The stored record of a player who has passed levels 1 to count with three stars each.
std::string PassedLevels(int count) {
    nlohmann::json record{{"keys", nlohmann::json::array()}, {"values", nlohmann::json::array()}};
    for (int level = 1; level <= count; ++level) {
        record["keys"].push_back(level);
        record["values"].push_back(3);
    }
    return "'" + record.dump() + "'";
}

TEST_F(UiScript, AnItemsFirstLevelLeadsToItsButtonUntilItIsPassedAlsoAfterARestart) {
    const std::string now = "--now 2026-12-25T08:00:00Z ";
    ASSERT_EQ(Run("data set pass_level_data " + PassedLevels(23)), 0) << err;
    ASSERT_EQ(Run(now + "--script " + Fixture("item_guide.txt")), 0) << err;
    const auto first = Dumps();
    ASSERT_EQ(first.size(), 3u) << out;
    bool free = false;
    for (const auto& text : first[0]["texts"]) free = free || text["text"] == "FREE ON THIS LEVEL";
    EXPECT_TRUE(free) << first[0];
    EXPECT_TRUE(HasButton(first[1], "BrickGame", "highLightMask")) << first[1];
    EXPECT_FALSE(HasButton(first[2], "BrickGame", "highLightMask")) << first[2];

    // The next run of the game, level 24 now passed: its guide still tells of the item, and leads nowhere.
    ASSERT_EQ(Run("data set pass_level_data " + PassedLevels(24)), 0) << err;
    // Signed in that day (2026-12-25T08:00:00Z), so the sign-in does not open over the level select.
    ASSERT_EQ(Run("data set LAST_SING_TIME '\"1798185600\"'"), 0) << err;
    const std::string again =
        "wait-layer LevelPanel\nclick lv_24\nwait-layer PreviewDialog\nclick startBtn\n"
        "wait-layer ItemGuideDialog\nclick sure\nwait-layer BrickGame\nwait 1\ndump\n";
    ASSERT_EQ(RunText(again, now), 0) << err;
    EXPECT_FALSE(HasButton(Dumps().at(0), "BrickGame", "highLightMask"));
}

TEST_F(UiScript, TheDailyBonusComesOnceADayAndTheBackKeyLeavesTheLevelSelectAlone) {
    // A player past the first-level guide, whose mask would take the taps on the modes, who has signed in
    // today (2026-12-25T23:58:00Z), so coming home that day shows the level select.
    ASSERT_EQ(Run("data set guide_id_1 0"), 0) << err;
    ASSERT_EQ(Run("data set LAST_SING_TIME '\"1798243080\"'"), 0) << err;
    ASSERT_EQ(Run("--now 2026-12-25T23:58:00Z --script " + Fixture("daily_bonus.txt")), 0) << err;
    const auto dumps = Dumps();
    ASSERT_EQ(dumps.size(), 1u) << out;
    EXPECT_EQ(dumps[0]["stack"],
              nlohmann::json::parse(R"([{"name":"LevelPanel","dialog":false,"active":true}])"));
    // Two bonuses: two of each item.
    ASSERT_EQ(Run("data get itemList"), 0) << err;
    const auto items = nlohmann::json::parse(out);
    EXPECT_EQ(items["keys"], nlohmann::json::parse("[104,101]"));
    EXPECT_EQ(items["values"], nlohmann::json::parse("[2,2]"));
}

TEST_F(UiScript, BadScriptsAndFailedExpectationsNameTheLineAndExitWith2Or3) {
    struct Case {
        const char* script;
        int code;
        const char* mentions;
    };
    const Case cases[] = {
        {"wait 1\nfly 3 4\n", 2, "script.txt:2: unknown command \"fly\""},
        {"tap 10\n", 2, "script.txt:1: tap takes 2"},
        {"# fine\nwait x\n", 2, "script.txt:2: \"x\" is not a number"},
        {"clock 5\n", 2, "clock takes +SECONDS"},
        {"click Nowhere\n", 3, "script.txt:1: no visible button named Nowhere"},
        // A fresh player starts with the day's bonus.
        {"expect-gems 7\n", 3, "expected 7 gems, there are 200"},
        {"wait-layer BrickGame 0.5\n", 3, "expected the layer BrickGame on top"},
        {"shot 10 10\n", 3, "a shot needs the game screen on top"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunText(c.script), c.code) << c.script;
        EXPECT_NE(err.find(c.mentions), std::string::npos) << c.script << " -> " << err;
    }
    // A script that does not parse never starts the game, so the save stays untouched.
    RunText("dump\nbogus\n");
    EXPECT_TRUE(out.empty());
}

TEST_F(UiScript, TheScriptComesFromStdinAndNowMustBeATime) {
    const std::string script = dir.string() + "/in.txt";
    std::ofstream(script) << "dump\n";
    EXPECT_EQ(Run("--script - < '" + script + "'"), 0) << err;
    EXPECT_EQ(Dumps().size(), 1u);
    EXPECT_EQ(Run("--now yesterday --script - < '" + script + "'"), 2);
    EXPECT_NE(err.find("--now"), std::string::npos) << err;
    EXPECT_EQ(Run("--now 2026-12-25T08:00:00Z --script - < '" + script + "'"), 0) << err;
}

std::string TextNamed(const nlohmann::json& dump, const std::string& name) {
    for (const auto& text : dump["texts"])
        if (text["name"] == name) return text["text"];
    return {};
}

TEST_F(UiScript, ASkinBoughtWithExactlyItsPriceIsOwnedAndInUseForTheNextGame) {
    // A player past the first-level guide, whose mask would take the taps on the shop's buttons.
    ASSERT_EQ(Run("data set guide_id_1 0"), 0) << err;
    ASSERT_EQ(Run("--script " + Fixture("shop_skin.txt")), 0) << err;
    const auto dumps = Dumps();
    ASSERT_EQ(dumps.size(), 1u) << out;
    EXPECT_EQ(dumps[0]["gems"], 0);
    EXPECT_TRUE(HasButton(dumps[0], "ShopDialog", "use"));
    for (const char* shot : {"shop.png", "ball.png"}) EXPECT_TRUE(fs::exists(dir / shot)) << shot;

    ASSERT_EQ(Run("data get ball_skin_list"), 0) << err;
    EXPECT_EQ(nlohmann::json::parse(out), nlohmann::json::parse(R"({"excel":[1,4]})"));
    ASSERT_EQ(Run("data get current_ball_skin_id"), 0) << err;
    EXPECT_EQ(out, "4\n");
    // The game that followed reported the skin in use as its id less one.
    std::vector<std::string> skinUses;
    std::istringstream stats(ReadFile(dir / "data" / "stats.jsonl"));
    for (std::string line; std::getline(stats, line);) {
        const auto event = nlohmann::json::parse(line);
        if (event.value("op", "") == "bricks_skin_use") skinUses.push_back(event.value("object", ""));
    }
    EXPECT_EQ(skinUses, std::vector<std::string>{"3"});
}

TEST_F(UiScript, TheEleventhShopVideoOfAUtcDayIsRefusedWithTheCountdownUntilMidnight) {
    ASSERT_EQ(Run("data set guide_id_1 0"), 0) << err;
    std::ofstream(dir / "config.json") << R"({"adsLoadDelay": 0, "adsVideoSeconds": 1})";
    ASSERT_EQ(Run("--config config.json --now 2026-12-25T23:58:00Z --script " + Fixture("shop_videos.txt")),
              0)
        << err;
    const auto dumps = Dumps();
    ASSERT_EQ(dumps.size(), 2u) << out;
    const nlohmann::json& spent = dumps[0];
    EXPECT_FALSE(HasButton(spent, "ShopDialog", "watch"));
    EXPECT_EQ(TextNamed(spent, "remain"), "0 left today");
    // 23:58 and ten videos of about a second and a half: a little over a minute and a half to go.
    const std::string countdown = TextNamed(spent, "countdown");
    EXPECT_EQ(countdown.rfind("0:1:", 0), 0u) << countdown;
    EXPECT_EQ(TextNamed(spent, "videoCount"), "");

    const nlohmann::json& nextDay = dumps[1];
    EXPECT_TRUE(HasButton(nextDay, "ShopDialog", "watch"));
    EXPECT_EQ(TextNamed(nextDay, "remain"), "10 left today");
    EXPECT_EQ(TextNamed(nextDay, "countdown"), "");
    ASSERT_EQ(Run("data get shop_watch_video_count"), 0) << err;
    EXPECT_EQ(out, "10\n");
}

TEST(WallTime, IsoTimesAndSecondsParseAndNothingElseDoes) {
    struct Case {
        const char* text;
        std::optional<long long> seconds;
    };
    const Case cases[] = {
        {"0", 0},
        {"1798185600", 1798185600},
        {"2026-12-25", 1798156800},
        {"2026-12-25T08:00:00Z", 1798185600},
        {"2026-12-25T10:00:00+02:00", 1798185600},
        {"2026-12-25T08:00:00", 1798185600},
        {"2026-02-30", std::nullopt},
        {"2026-13-01", std::nullopt},
        {"2026-12-25T25:00:00Z", std::nullopt},
        {"2026-12-25T08:00:00+0200", std::nullopt},
        {"-5", std::nullopt},
        {"", std::nullopt},
        {"tomorrow", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseWallTime(c.text), c.seconds) << c.text;
}

}  // namespace
}  // namespace rebound
