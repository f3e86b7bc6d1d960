/*
 * Plays the level-order A/B test against a configured service and checks what it leaves in
 * GameData, the manager and the analytics lines. Service puts the status, values, answer flag and
 * delay into the shared GameConfig; Run then starts a fresh scene, registers the test and lets
 * enough frames pass for an answer. Run resets the manager but not GameData, so what one run
 * stores is what the next begins with.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/ABTestRemoteConfig.h"
#include "services/ABTestManager.h"
#include "services/GameConfig.h"
#include "services/GameData.h"
#include "tests/services/ServicesFixture.h"

namespace rebound {
namespace {

const std::string STORED = std::string(ABTestManager::LOCAL_DATA_PREFIX) + ABTestRemoteConfig::LevelOrderTag;

class ABTestTest : public testing::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        ABTestManager::ResetForTests();
    }
    // The service of the config answers status after a second, holding values.
    void Service(const std::string& status, const engine::ConfigMap& values, bool answers = true) {
        engine::Config& config = GameConfig::Instance();
        config.Set(GameConfig::AB_STATUS, status);
        config.Set(GameConfig::AB_VALUES, values);
        config.Set(GameConfig::AB_ANSWERS, answers);
        config.Set(GameConfig::AB_ANSWER_DELAY, 1.0);
    }
    // A run of the game: a fresh scene, the registration, five seconds of frames.
    void Run() {
        // Five seconds cover the fetch at three seconds and the answer one second later. GameData
        // is not cleared here, which is what lets two calls stand for two starts on the same saved
        // data.
        ABTestManager::ResetForTests();
        mScene = std::make_unique<engine::Scene>();
        engine::Scene::SetCurrent(mScene.get());
        ABTestRemoteConfig::InitABTest();
        RunSeconds(5.0f);
    }
    std::string Value() const {
        return ABTestManager::Instance()->GetStringValue(ABTestRemoteConfig::LevelOrderTag);
    }
    // Tells a key that is absent (nullopt) from a stored one, which Value cannot do because it
    // falls back to the default 002a.
    std::optional<std::string> Stored() const {
        GameData& data = GameData::GetInstance();
        return data.HasKey(STORED) ? std::optional(data.GetString(STORED)) : std::nullopt;
    }
};

TEST_F(ABTestTest, TheAnswerDecidesWhatIsStoredAndWhatTheCallbackHears) {
    struct Case {
        const char* name;
        std::string status;
        engine::ConfigMap values;
        bool answers;
        std::optional<std::string> stored;
        std::string value;
        int group;
        std::vector<std::string> events;
    };
    const std::string design = R"({"analytics":"design","eventId":)";
    const Case cases[] = {
        {"a silent service", "1", {}, false, std::nullopt, "002a", -1, {}},
        {"002b delivered",
         "1",
         {{"difficulty_number", "002b"}},
         true,
         "002b",
         "002b",
         1,
         {design + R"("002b"})"}},
        {"another group",
         "1",
         {{"difficulty_number", "001c"}},
         true,
         "001c",
         "001c",
         0,
         {design + R"("001c"})"}},
        {"success without the key", "1", {}, true, std::nullopt, "002a", 0, {design + R"("002a"})"}},
        {"a failed fetch",
         "0",
         {{"difficulty_number", "002b"}},
         true,
         std::nullopt,
         "002a",
         -1,
         {design + R"("failed_002a"})"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp has already run once for the test, so it is undone first. Without a fresh start,
        // the 002b stored by one case would remain for the cases that expect nothing stored.
        TearDown();
        SetUp();
        Service(c.status, c.values, c.answers);
        Run();
        EXPECT_EQ(Stored(), c.stored);
        EXPECT_EQ(Value(), c.value);
        // The fallback -99 is no group, so a key that was never written cannot pass for the -1
        // expected after a silent or failed fetch. A success gives 1 for 002b and 0 for 001c or
        // the default 002a.
        EXPECT_EQ(GameData::GetInstance().GetInt(ABTestRemoteConfig::VALUE_KEY, -99), c.group);
        EXPECT_EQ(StatsLines(), c.events);
        EXPECT_EQ(GameData::GetInstance().GetInt(ABTestManager::LAST_FETCH_TIME_KEY), mWallNow);
    }
}

TEST_F(ABTestTest, TheFetchGoesOutThreeSecondsAfterStartAndItsValueIsKnownAtTheNextStart) {
    Service("1", {{"difficulty_number", "002b"}});
    ABTestRemoteConfig::InitABTest();
    // The times add up: 2.9 s is before the fetch, 3.1 s is after it but before the answer, and
    // 4.1 s is after the answer.
    RunSeconds(2.9f);
    EXPECT_FALSE(GameData::GetInstance().HasKey(ABTestManager::LAST_FETCH_TIME_KEY));
    RunSeconds(0.2f);
    EXPECT_TRUE(GameData::GetInstance().HasKey(ABTestManager::LAST_FETCH_TIME_KEY));
    EXPECT_EQ(Value(), "002a") << "the answer takes a second";
    RunSeconds(1.0f);
    EXPECT_EQ(Value(), "002b");

    // The next run: the service is silent, the stored value still counts and the group is kept.
    Service("1", {}, false);
    Run();
    EXPECT_EQ(Value(), "002b");
    EXPECT_EQ(GameData::GetInstance().GetInt(ABTestRemoteConfig::VALUE_KEY), 1);
}

TEST_F(ABTestTest, TheGroupIsRecordedOncePerBuildAndAKeyNoLongerDeliveredFallsBack) {
    Service("1", {{"difficulty_number", "002b"}});
    Run();
    // A success that carries no value is not the same as silence: it deletes the stored 002b,
    // which a silent service leaves in place.
    Service("1", {});
    Run();
    EXPECT_EQ(Stored(), std::nullopt) << "a key the service stopped delivering is deleted";
    EXPECT_EQ(Value(), "002a");
    EXPECT_EQ(GameData::GetInstance().GetInt(ABTestRemoteConfig::VALUE_KEY), 1)
        << "a second success changes nothing";

    // A build that has not run before records the group afresh at its next success.
    GameData::GetInstance().SetBool(ABTestRemoteConfig::VERSION_KEY, false);
    // Silence makes the reset visible: the old group 1 gives way to -1 in this run, before the
    // next success records 0.
    Service("1", {}, false);
    Run();
    EXPECT_EQ(GameData::GetInstance().GetInt(ABTestRemoteConfig::VALUE_KEY), -1);
    Service("1", {{"difficulty_number", "001c"}});
    Run();
    EXPECT_EQ(GameData::GetInstance().GetInt(ABTestRemoteConfig::VALUE_KEY), 0);
}

TEST_F(ABTestTest, AKeyWithoutADefaultIsAProgrammingError) {
    ABTestRemoteConfig::InitABTest();
    EXPECT_THROW(ABTestManager::Instance()->GetStringValue("colour"), std::logic_error);
}

}  // namespace
}  // namespace rebound
