/*
 * Checks the statistics lines the game writes on desktop, from the calling helpers down to the
 * JSON file. The tests call the gems, board and SDK helpers and compare the resulting lines as
 * exact text, so field order counts. Other tests make the file unwritable, or start the SDK and
 * advance scene time and wall time separately to see when activity reports are sent. Scene,
 * clocks, log and output directory come from the shared fixture.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "board/BoardStatistics.h"
#include "services/CompanySDK.h"
#include "services/CompanySDKInterfaces.h"
#include "services/GameData.h"
#include "services/GemsStatisticsHelper.h"
#include "services/desktop/StatisticsSink.h"
#include "tests/services/ServicesFixture.h"

namespace rebound {
namespace {

using Statistics = CompanySDKInterfaces::Statistics;
using StatisticsTest = testing::ServicesFixture;

TEST_F(StatisticsTest, EveryCallIsOneLineWithTheFieldsInTheGamesOrder) {
    GemsStatisticsHelper::GemsGet(20, 3);
    GemsStatisticsHelper::GemsExpend(2, -1, 7);
    GemsStatisticsHelper::GemsLack(1, 4, -1);
    BoardStatistics::Upload103Statistics("bricks_game_begin", "", "1", "12");
    Statistics::Upload105Statistics(444, "ad_requst_re", "unit", "2", "", "512", "-1");
    // This protocol has its own fields: the flag is written as a JSON boolean and the channel as
    // text.
    Statistics::Upload19Statistics(true, "200");
    CompanySDKInterfaces::KivoUtil::sendEmailWithCommonInfo("support@example.com",
                                                            "Rebound Feedback (Android)", "Level 12");
    const std::vector<std::string> expected = {
        R"({"protocol":103,"funId":1862,"op":"bricks_gems_get","object":"20","entrance":"","tab":"3"})",
        R"({"protocol":103,"funId":1862,"op":"bricks_gems_expend","object":"2","entrance":"-1","tab":"7"})",
        R"({"protocol":103,"funId":1862,"op":"bricks_gems_lack","object":"1","entrance":"4","tab":"-1"})",
        R"({"protocol":103,"funId":1862,"op":"bricks_game_begin","object":"","entrance":"1","tab":"12"})",
        R"({"protocol":105,"funId":444,"op":"ad_requst_re","object":"unit","entrance":"2","tab":"","related":"512","adId":"-1"})",
        R"({"protocol":19,"isNewUser":true,"channel":"200"})",
        R"x({"mail":{"to":"support@example.com","subject":"Rebound Feedback (Android)","info":"Level 12"}})x",
    };
    EXPECT_EQ(StatsLines(), expected);
    // The lines compared above carry no time, so the raw file is opened to check that each record
    // begins with its timestamp.
    std::ifstream in(mDir / "stats.jsonl");
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first.rfind(R"({"t":1767225600,"protocol":103,)", 0), 0u) << first;
}

TEST_F(StatisticsTest, AFileThatCannotBeWrittenIsLoggedOnceAndTheGameGoesOn) {
    struct Case {
        const char* name;
        std::filesystem::path file;
    };
    // A plain file in the place of a directory makes it impossible to open anything beneath it.
    std::ofstream(mDir / "plain-file") << "x";
    const Case cases[] = {
        {"a directory that is a file", mDir / "plain-file" / "stats.jsonl"},
        {"a full disk", "/dev/full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This device accepts the open but fails the write with "no space left"; systems without
        // it skip the case.
        if (c.file == "/dev/full" && !std::filesystem::exists(c.file)) continue;
        StatisticsSink::Instance().SetFile(c.file);
        mLog.clear();
        // Three failing calls may leave only one log line. The next file must be reported again,
        // as each case expects its own line.
        for (int i = 0; i < 3; ++i) GemsStatisticsHelper::GemsGet(5, 1);
        ASSERT_EQ(mLog.size(), 1u);
        EXPECT_NE(mLog[0].find("statistics: cannot write " + c.file.string()), std::string::npos) << mLog[0];
    }
}

// The activity report: true through the whole first run of an installation, false in every later run;
// one at every start, one more only when eight hours have passed, checked each minute after 16 s.
TEST_F(StatisticsTest, ActivityReportsCarryTheNewUserFlagOfTheRun) {
    CompanySDK::Instance()->Init(false);
    EXPECT_EQ(StatsLines().size(), 1u);
    // 17 seconds take the loop past its 16-second delay while the wall clock has not reached the
    // limit.
    RunSeconds(17.0f);
    EXPECT_EQ(StatsLines().size(), 1u) << "no second report within eight hours";
    // Eight hours are 28800 seconds, so this is one second over. The 60 seconds that follow bring
    // scene time to 77, past the minute check at 76.
    mWallNow += 28801;
    RunSeconds(60.0f);
    const std::string firstRun = R"({"protocol":19,"isNewUser":true,"channel":"200"})";
    EXPECT_EQ(StatsLines(), std::vector<std::string>({firstRun, firstRun}));
    EXPECT_EQ(GameData::GetInstance().GetInt(CompanySDK::LAST_UPLOAD_19_KEY), mWallNow);

    // The next run: the node and its loop go with the old scene.
    mScene = std::make_unique<engine::Scene>();
    // The assignment above destroyed the old scene, so the new one has to be current before Init
    // runs.
    engine::Scene::SetCurrent(mScene.get());
    // The argument is the same as in the first run, so only what that run left behind can turn the
    // flag to false.
    CompanySDK::Instance()->Init(false);
    EXPECT_EQ(StatsLines().back(), R"({"protocol":19,"isNewUser":false,"channel":"200"})");
}

TEST_F(StatisticsTest, AnOldUserWithoutTheSdkIsNotNewEvenOnItsFirstRun) {
    CompanySDK::Instance()->Init(true);
    EXPECT_EQ(StatsLines(),
              std::vector<std::string>({R"({"protocol":19,"isNewUser":false,"channel":"200"})"}));
    // The fallback of 1 makes a missing key fail here, which proves that 0 was really stored.
    EXPECT_EQ(GameData::GetInstance().GetInt(CompanySDK::IS_NEW_USER_KEY, 1), 0);
}

}  // namespace
}  // namespace rebound
