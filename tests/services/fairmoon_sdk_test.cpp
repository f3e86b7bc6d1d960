/*
 * Runs the gift service against the desktop cash backend and checks what reaches the game. The
 * fixture supplies a two-row gift table and the cash settings. Tests then start the interface,
 * launch gifts or request user info, and step the scene clock so that answers can arrive. Cash,
 * coins, country and currency are read through static getters, while launch results come back
 * through callbacks. The last test feeds answer strings straight into the finish handlers, with no
 * backend involved.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "services/CompanySDKInterfacesFairmoon.h"
#include "services/FairmoonSDK.h"
#include "services/GameConfig.h"
#include "services/GameData.h"
#include "services/desktop/DesktopCashReward.h"
#include "tests/services/ServicesFixture.h"

namespace rebound {
namespace {

class FairmoonSDKTest : public testing::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        FairmoonSDK::ResetForTests();
        // Replaces the gift table with two rows: id 11 is cash worth 0.5 and id 21 is 50 chips.
        // Any other id gives nullopt, which the launch test uses for its failing case.
        DesktopCashReward::giftLookup = [](int id) -> std::optional<FairmoonGiftRow> {
            if (id == 11) return FairmoonGiftRow{11, 1, 5, 0.5, 1, 1, 1};
            if (id == 21) return FairmoonGiftRow{21, 2, 100, 50, 0, 1, 2};
            return std::nullopt;
        };
        GameConfig::Instance().Set(GameConfig::CASH_COUNTRY, std::string("de"));
        GameConfig::Instance().Set(GameConfig::CASH_CURRENCY_FLAG, std::string("€"));
        GameConfig::Instance().Set(GameConfig::CASH_DOLLAR_RATE, 1.25);
    }
    // The hooks are static and would outlive the test, so they are cleared here before the base
    // fixture is torn down.
    void TearDown() override {
        DesktopCashReward::giftLookup = nullptr;
        CompanySDKInterfacesFairmoon::onInit = nullptr;
        FairmoonSDK::ResetForTests();
        ServicesFixture::TearDown();
    }
    FairmoonSDK& Sdk() { return *FairmoonSDK::Instance(); }
};

TEST_F(FairmoonSDKTest, StartingTheServiceMirrorsItsUsableValues) {
    // The hook has to be in place before Init(1), because that call is what runs it and so starts
    // the mirroring.
    CompanySDKInterfacesFairmoon::onInit = [] { FairmoonSDK::Instance()->Init(); };
    EXPECT_FALSE(CompanySDKInterfacesFairmoon::IsSDKReady());
    CompanySDKInterfacesFairmoon::Init(1);
    EXPECT_TRUE(CompanySDKInterfacesFairmoon::IsSDKReady());
    RunSeconds(1.0f);
    GameData& data = GameData::GetInstance();
    // The setting was lower-case "de"; the mirrored country is upper-case.
    EXPECT_EQ(FairmoonSDK::GetCountry(), "DE");
    EXPECT_EQ(FairmoonSDK::GetCurrencyFlag(), "€");
    EXPECT_EQ(FairmoonSDK::GetDollarCurrencyRate(), "1.25");
    EXPECT_FALSE(data.HasKey(FairmoonSDK::CASH_KEY)) << "a balance of 0 is no value";
    EXPECT_EQ(FairmoonSDK::GetCash(), "0");
    EXPECT_EQ(FairmoonSDK::GetCoin(), 0);
}

TEST_F(FairmoonSDKTest, ALaunchedGiftIsPaidIntoTheBalancesAndReportedBack) {
    CompanySDKInterfacesFairmoon::Init(1);
    std::vector<std::pair<bool, FairmoonSDK::RewardInCustomEvent>> answers;
    Sdk().LaunchEvent(11, [&](bool ok, const FairmoonSDK::RewardInCustomEvent& r) {
        answers.push_back({ok, r});
    });
    // Time runs after each launch so that its answer arrives before the next one, which keeps the
    // answers in launch order.
    RunSeconds(1.0f);
    Sdk().LaunchEvent(21, [&](bool ok, const FairmoonSDK::RewardInCustomEvent& r) {
        answers.push_back({ok, r});
    });
    RunSeconds(1.0f);
    Sdk().LaunchEvent(99, [&](bool ok, const FairmoonSDK::RewardInCustomEvent& r) {
        answers.push_back({ok, r});
    });
    RunSeconds(1.0f);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_TRUE(answers[0].first);
    // The reward type follows the row's cash flag: 4 for cash with two decimals ("0.50"), 1 for
    // chips as a whole number ("50").
    EXPECT_EQ(answers[0].second.RewardType, 4);
    EXPECT_EQ(answers[0].second.RewardContent, "0.50");
    EXPECT_TRUE(answers[1].first);
    EXPECT_EQ(answers[1].second.RewardType, 1);
    EXPECT_EQ(answers[1].second.RewardContent, "50");
    EXPECT_FALSE(answers[2].first) << "an unknown gift fails";

    bool updated = false;
    // The getters read mirrored values, so the balances are refreshed before they are compared.
    Sdk().UpdateUserInfo([&](bool ok) { updated = ok; });
    RunSeconds(1.0f);
    EXPECT_TRUE(updated);
    EXPECT_EQ(FairmoonSDK::GetCash(), "0.50");
    EXPECT_EQ(FairmoonSDK::GetCoin(), 50);
}

TEST_F(FairmoonSDKTest, AnAnswerOtherThanSuccessChangesNothing) {
    // A balance stored beforehand would reveal a failed answer that overwrites it.
    GameData::GetInstance().SetString(FairmoonSDK::CASH_KEY, "3.00");
    std::optional<bool> heard;
    Sdk().OnUpdateUserInfoFinishAction = [&](bool ok) { heard = ok; };
    Sdk().OnUpdateUserInfoFinish("0");
    // An empty optional differs from false, so this also fails if the callback never runs.
    EXPECT_EQ(heard, false);
    EXPECT_EQ(FairmoonSDK::GetCash(), "3.00");

    std::optional<bool> launched;
    Sdk().OnLaunchEventFinishAction = [&](bool ok, const FairmoonSDK::RewardInCustomEvent&) {
        launched = ok;
    };
    // Besides "0", this covers empty text, an id without its other fields, and a type field that
    // is not a number. Each must still call back, with false.
    for (const char* answer : {"0", "", "11", "11,x,0.5"}) {
        launched.reset();
        Sdk().OnLaunchEventFinish(answer);
        EXPECT_EQ(launched, false) << answer;
    }
}

}  // namespace
}  // namespace rebound
