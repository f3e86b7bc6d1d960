/*
 * Runs TimeHelper as a component on the fixture's scene and checks what it leaves behind: the
 * statistics lines, the play time and the keys stored in GameData. Configuration and stored keys
 * go in first, then the component is created, then RunSeconds lets time pass, because the
 * judgement depends both on what is there at creation and on the seconds played after it. Tests
 * that need several fresh players call the fixture's TearDown and SetUp by hand between them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "services/GameConfig.h"
#include "services/GameData.h"
#include "services/TimeHelper.h"
#include "tests/services/ServicesFixture.h"

namespace rebound {
namespace {

using TimeHelperTest = testing::ServicesFixture;

// Keeps three outcomes apart: nullopt while no judgement is stored, otherwise the stored true or
// false. A plain bool could not tell an undecided player from a refused one.
std::optional<bool> StoredCashUser() {
    GameData& data = GameData::GetInstance();
    if (!data.HasKey(TimeHelper::CASH_REWARD_USER_KEY)) return std::nullopt;
    return data.GetBool(TimeHelper::CASH_REWARD_USER_KEY);
}

TEST_F(TimeHelperTest, CreationReportsTheStartAndPauseReportsThePlayTime) {
    mScene->Root().CreateChild("TimeHelper").AddComponent<TimeHelper>();
    RunSeconds(6.0f);
    EXPECT_EQ(TimeHelper::gameTime, 6);
    // The pause sends the 6 seconds as the object of bricks_quit. After the resume the count is
    // back at 0, so the next stretch of play does not report them again.
    TimeHelper::OnAppPause();
    TimeHelper::OnAppResume();
    EXPECT_EQ(TimeHelper::gameTime, 0);
    // Comparing the whole list checks the order as well, and fails on an extra line, such as a
    // second start reported by the resume.
    EXPECT_EQ(StatsLines(),
              std::vector<std::string>({
                  R"({"protocol":103,"funId":1889,"op":"open_app","object":"","entrance":"444","tab":""})",
                  R"({"protocol":103,"funId":1862,"op":"bricks_enters","object":"","entrance":"","tab":""})",
                  R"({"protocol":103,"funId":1862,"op":"bricks_quit","object":"6","entrance":"","tab":""})",
              }));
}

TEST_F(TimeHelperTest, TheCashRewardJudgementIsMadeOnceFromTheChannelAndTheUserType) {
    struct Case {
        const char* name;
        std::string channel;
        std::int64_t userType;
        // A delay of 7 makes the type known between the start and the check at 8 s; 1e6 outlasts
        // every run here, so the type never arrives.
        double userTypeDelay;
        float seconds;                   // of play before the check
        std::optional<bool> cashUser;    // stored then
        std::optional<int> userTypeKey;  // stored then
    };
    // The rows bracket the time limits. An excluded channel is undecided at 18 s and false at 20
    // s. A missing user type has no key at 10 s, is stored as -1 by 12 s, and still leaves the
    // judgement open until it turns false by 20 s.
    const Case cases[] = {
        {"a qualifying player, first tick", "desktop", 1, 0.0, 2.0f, true, 1},
        {"an excluded channel, still open at 18 s", "unknown_buychannel", 1, 0.0, 18.0f, std::nullopt, 1},
        {"an excluded channel, final at 20 s", "unknown_buychannel", 1, 0.0, 20.0f, false, 1},
        {"the other excluded channel", "appia_int", 1, 0.0, 20.0f, false, 1},
        {"an excluded user type", "desktop", 2, 0.0, 20.0f, false, 2},
        {"a user type known late", "desktop", 1, 7.0, 8.0f, true, 1},
        {"a user type never known, at 10 s", "desktop", 1, 1e6, 10.0f, std::nullopt, std::nullopt},
        {"a user type never known, at 12 s", "desktop", 1, 1e6, 12.0f, std::nullopt, -1},
        {"a user type never known, at 20 s", "desktop", 1, 1e6, 20.0f, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already called SetUp, so TearDown comes first; the SetUp that follows
        // is matched by the next row's TearDown or by the framework's own at the end.
        TearDown();
        SetUp();
        GameConfig::Instance().Set(GameConfig::INSTALL_CHANNEL, c.channel);
        GameConfig::Instance().Set(GameConfig::USER_TYPE, c.userType);
        GameConfig::Instance().Set(GameConfig::USER_TYPE_DELAY, c.userTypeDelay);
        mScene->Root().CreateChild("TimeHelper").AddComponent<TimeHelper>();
        RunSeconds(c.seconds);
        EXPECT_EQ(StoredCashUser(), c.cashUser);
        GameData& data = GameData::GetInstance();
        // A missing key compares as nullopt, which keeps "nothing stored yet" apart from the
        // stored -1.
        EXPECT_EQ(data.HasKey(TimeHelper::USER_TYPE_KEY)
                      ? std::optional(data.GetInt(TimeHelper::USER_TYPE_KEY))
                      : std::nullopt,
                  c.userTypeKey);
    }
}

TEST_F(TimeHelperTest, AStoredJudgementIsNeverMadeAgainAndAnEarlierPlayerCountsAsTheAudience) {
    GameData::GetInstance().SetBool(TimeHelper::CASH_REWARD_USER_KEY, false);
    mScene->Root().CreateChild("TimeHelper").AddComponent<TimeHelper>();
    // Twice the 2 s in which the qualifying player above is judged, so a second judgement would
    // have had time to run.
    RunSeconds(4.0f);
    EXPECT_EQ(StoredCashUser(), false);

    TearDown();
    SetUp();
    GameConfig::Instance().Set(GameConfig::INSTALL_CHANNEL, std::string("unknown_buychannel"));
    // The channel set above is one that the table judges false at 20 s, so a true can only come
    // from this key.
    GameData::GetInstance().SetBool("guide_id_1", false);
    mScene->Root().CreateChild("TimeHelper").AddComponent<TimeHelper>();
    EXPECT_EQ(StoredCashUser(), true) << "stored at creation, without asking the channel";
    // Goes past the 20 s at which an excluded channel is settled; a late judgement would show up
    // as false.
    RunSeconds(22.0f);
    EXPECT_EQ(StoredCashUser(), true);
}

TEST_F(TimeHelperTest, TheGameDayCountsUtcDates) {
    GameData& data = GameData::GetInstance();
    mWallNow = 1767311999;  // 2026-01-01 23:59:59 UTC
    TimeHelper::UpdateGameDay();
    // The second call on the same date must leave the day at 1.
    TimeHelper::UpdateGameDay();
    EXPECT_EQ(data.GetInt(TimeHelper::GAME_DAY_KEY), 1);
    EXPECT_EQ(data.GetString(TimeHelper::LAST_GAME_DATE_KEY), "2026-01-01");
    // 1767312000 is exactly 20455 days of 86400 s, the first second of the next UTC date.
    mWallNow += 1;  // just after UTC midnight, whatever the local date
    TimeHelper::UpdateGameDay();
    EXPECT_EQ(data.GetInt(TimeHelper::GAME_DAY_KEY), 2);
    EXPECT_EQ(data.GetString(TimeHelper::LAST_GAME_DATE_KEY), "2026-01-02");
}

}  // namespace
}  // namespace rebound
