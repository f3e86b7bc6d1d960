/*
 * Runs the advert manager against the desktop's simulated adverts on a fake clock, from loading
 * and retrying to showing a break and paying for it. What happened is read from three places: the
 * payment callbacks, the break's node in the scene, and the statistics lines. The shop tests add
 * the daily limit, which depends on a stored count and the time of the last video. The manager is
 * a singleton and is reset around each test.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "services/AdsManager.h"
#include "services/GameConfig.h"
#include "services/GameData.h"
#include "services/desktop/SponsoredBreak.h"
#include "tests/services/ServicesFixture.h"

namespace rebound {
namespace {

class AdsManagerTest : public testing::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        AdsManager::ResetForTests();
        // Set after the base SetUp, which resets the configuration. A load takes one second and a
        // video fifteen, and the timings in the tests are built on these two values.
        GameConfig::Instance().Set(GameConfig::ADS_LOAD_DELAY, 1.0);
        GameConfig::Instance().Set(GameConfig::ADS_VIDEO_SECONDS, 15.0);
    }
    void TearDown() override {
        // The manager is reset while the services of the base fixture are still there.
        AdsManager::ResetForTests();
        ServicesFixture::TearDown();
    }
    AdsManager& Ads() { return *AdsManager::instance(); }
    // The operations of the advert statistics so far, with the ad id after a colon where there is one.
    std::vector<std::string> AdEvents() const {
        std::vector<std::string> events;
        for (const std::string& line : StatsLines()) {
            const auto json = nlohmann::json::parse(line);
            // Other protocols write to the same file; a line without a protocol counts as 0 and is
            // skipped too. An answer with ad id -1 becomes "ad_requst_re:-1", and a request
            // without an id keeps its bare name.
            if (json.value("protocol", 0) != 105) continue;
            const std::string adId = json["adId"];
            events.push_back(json["op"].get<std::string>() + (adId.empty() ? "" : ":" + adId));
        }
        return events;
    }
    // Looked up afresh on each call and null when no break is up, so tests need not hold a pointer
    // that dies with the node.
    SponsoredBreak* Break() const {
        engine::Node* node = mScene->Root().FindDirectChild(SponsoredBreak::NODE_NAME);
        return node ? node->GetComponent<SponsoredBreak>() : nullptr;
    }
};

TEST_F(AdsManagerTest, AFailedLoadIsRetriedEverySixSecondsWithoutEnd) {
    // With a fill rate of zero no load can succeed.
    GameConfig::Instance().Set(GameConfig::ADS_FILL_RATE, 0.0);
    Ads().Init();
    // Requests go out at 0, 7 and 14 seconds and fail one second later, at 1, 8 and 15. After 15
    // seconds that makes three requests and three answers.
    RunSeconds(1.0f + 6.0f + 1.0f + 6.0f + 1.0f);
    EXPECT_EQ(AdEvents(), std::vector<std::string>({"ad_requst", "ad_requst_re:-1", "ad_requst",
                                                    "ad_requst_re:-1", "ad_requst", "ad_requst_re:-1"}));
    EXPECT_FALSE(Ads().isRewardedVideoValid());
}

TEST_F(AdsManagerTest, AWatchedBreakPaysInTheFrameAfterItClosesWithTheNextAdvertAlreadyRequested) {
    Ads().Init();
    RunSeconds(1.0f);
    ASSERT_TRUE(Ads().isRewardedVideoValid());
    int paid = 0;
    std::vector<std::string> eventsAtPayment;
    Ads().rewardedVideo(
        [&] {
            ++paid;
            // The events are copied at the moment of payment, because the order matters: the
            // request for the next advert must already be in the list when the reward arrives.
            eventsAtPayment = AdEvents();
        },
        {});
    ASSERT_NE(Break(), nullptr);
    EXPECT_FALSE(Ads().isRewardedVideoValid()) << "a shown advert is used up";
    // 149 frames of 0.1 seconds leave the break just short of its 15 seconds. One more frame ends
    // it, and the payment follows in the frame after that.
    RunSeconds(14.9f);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(Break()->Remaining() > 0.0f, true);
    RunSeconds(0.1f);
    RunFrame();
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(eventsAtPayment,
              std::vector<std::string>({"ad_requst", "ad_requst_re:1", "f000", "ad_requst"}));
    // One second is the load time of the advert requested when the break closed; a second payment
    // would also show up here.
    RunSeconds(1.0f);
    EXPECT_EQ(Break(), nullptr);
    EXPECT_TRUE(Ads().isRewardedVideoValid());
    EXPECT_EQ(paid, 1) << "paid once";
}

TEST_F(AdsManagerTest, ABreakClosedEarlyPaysNothingAndNoAdvertMeansNoBreak) {
    Ads().Init();
    int paid = 0;
    // The load takes a second and no frame has run yet, so this request is dropped: its callback
    // is not kept for the advert that arrives later.
    Ads().rewardedVideo([&] { ++paid; }, {});
    EXPECT_EQ(Break(), nullptr) << "nothing is loaded yet";
    RunSeconds(1.0f);
    Ads().rewardedVideo([&] { ++paid; }, {});
    ASSERT_NE(Break(), nullptr);
    RunSeconds(3.0f);
    Break()->Close();
    // Runs well past the 15 seconds the video would have lasted, so a late payment would be
    // caught.
    RunSeconds(20.0f);
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(Ads().isRewardedVideoValid()) << "the next advert came all the same";
}

TEST_F(AdsManagerTest, ShopVideosAreLimitedToTenAUtcDate) {
    struct Case {
        const char* name;
        int count;
        std::int64_t lastTime;
        bool canWatch;
        int countAfter;
    };
    const std::int64_t today = mWallNow;  // 2026-01-01
    const std::int64_t yesterday = today - 86400;
    // A limit that compared only the day of the month would take this for today, since both dates
    // are the 1st.
    const std::int64_t monthAgo = today - 31 * 86400;  // 2025-12-01: the same day of another month
    const Case cases[] = {
        {"nine today", 9, today, true, 10},
        {"ten today", 10, today, false, 10},
        {"ten yesterday", 10, yesterday, true, 1},
        {"ten on this day of last month", 10, monthAgo, true, 1},
        {"never", 0, 0, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty statistics file and player store, so the fixture is rebuilt
        // inside the test. The calls stay paired: this TearDown matches the SetUp that gtest ran,
        // and gtest's own TearDown matches the last SetUp. mWallNow is not changed by either, so
        // today stays correct.
        TearDown();
        SetUp();
        GameData& data = GameData::GetInstance();
        // A zero time leaves both keys unset, as for a player who has never watched a video.
        if (c.lastTime) {
            data.SetInt(AdsManager::WATCH_COUNT_KEY, c.count);
            data.SetLong(AdsManager::WATCH_TIME_KEY, c.lastTime);
        }
        GameConfig::Instance().Set(GameConfig::ADS_VIDEO_SECONDS, 1.0);
        Ads().Init();
        RunSeconds(1.0f);
        EXPECT_EQ(Ads().CanWatchVideo(), c.canWatch);
        int paid = 0;
        // The call returns true even when the limit is reached; the refusal shows in the missing
        // payment, the unchanged count and the missing statistics lines.
        EXPECT_TRUE(Ads().ProcessShopAndRecommendRewardAds(2, [&] { ++paid; }, {}));
        RunSeconds(2.0f);
        EXPECT_EQ(paid, c.canWatch ? 1 : 0);
        // A count from another date is not carried on: ten from yesterday become one, while nine
        // from today become ten.
        EXPECT_EQ(data.GetInt(AdsManager::WATCH_COUNT_KEY), c.countAfter);
        const auto lines = StatsLines();
        const bool started = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
            // The start of the video is reported with entrance 2 and the finished video with
            // entrance 1, so the two searches differ in more than the operation.
            return l.find(R"("op":"bricks_video_start","object":"","entrance":"2")") != std::string::npos;
        });
        const bool watched = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
            return l.find(R"("op":"video_watch","object":"","entrance":"1")") != std::string::npos;
        });
        EXPECT_EQ(started, c.canWatch);
        EXPECT_EQ(watched, c.canWatch);
        if (c.canWatch) {
            EXPECT_EQ(data.GetLong(AdsManager::WATCH_TIME_KEY), mWallNow);
        }
    }
}

TEST_F(AdsManagerTest, TheChannelPicksTheUnitAndInsertAdsOnlyContinues) {
    GameConfig::Instance().Set(GameConfig::INSTALL_CHANNEL, std::string("xiaomi"));
    Ads().Init();
    EXPECT_EQ(Ads().INSERT_ID, GameConfig::Instance().GetString(GameConfig::ADS_CHANNEL_UNIT_ID));
    EXPECT_EQ(Ads().APP_ID, GameConfig::Instance().GetString(GameConfig::ADS_CHANNEL_APP_ID));
    int continued = 0;
    // The callback runs inside the call: no frame passes before it is counted. A null callback is
    // accepted as well, and neither call opens a break.
    Ads().ProcessInsertAds([&] { ++continued; });
    Ads().ProcessInsertAds(nullptr);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(Break(), nullptr);
}

}  // namespace
}  // namespace rebound
