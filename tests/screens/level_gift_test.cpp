/*
 * Follows the gift that a won level brings after its tag brick was broken, from the settlement
 * screen to the gift box or the refusal notice. SetUp walks the application to the board of level
 * 1, and a test then joins the audience or not and declares the level won. From there
 * LevelGiftStep runs on the settlement while the tests press buttons, let time pass and check
 * which layer is on top. The step counts as running until the last notice is closed.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/GameMain.h"
#include "board/BrickGame.h"
#include "content/FairmoonConfigManager.h"
#include "engine/native/NativeBridge.h"
#include "engine/render/Text.h"
#include "screens/GameScreen.h"
#include "screens/gift/GiftDialog.h"
#include "screens/gift/LevelGiftStep.h"
#include "services/CompanySDKInterfacesFairmoon.h"
#include "services/FairmoonSDK.h"
#include "services/GameData.h"
#include "services/TimeUtil.h"
#include "services/desktop/DesktopCashReward.h"
#include "services/desktop/DesktopDeviceServices.h"
#include "services/desktop/StatisticsSink.h"
#include "tests/support/TestApp.h"
#include "ui/SceneUtil.h"
#include "ui/layers/LayerDef.h"
#include "ui/layers/LayerMain.h"

namespace rebound {
namespace {

// A won level on which the tag brick was broken, for a player of the cash-reward audience whose service
// (the desktop stand-in) has started.
class LevelGift : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterDesktopDeviceServices(app.DataDir());
        GameData& data = GameData::GetInstance();
        data.SetLong("LAST_SING_TIME", TimeUtil::GetNowTimeStamp());
        app.PastTheGuide();
        app.TakeDailyBonus();
        Press("lv_1");
        Press("startBtn");
        // Level 1 opens with its guide to the items.
        Press("sure");
        ASSERT_TRUE(root.IsCurrentLayer(LayerDef::BRICK_GAME));
    }
    void TearDown() override {
        // All of this is shared by the whole process and would outlive the app, so it is put back
        // for the next test.
        engine::NativeBridge::Reset();
        StatisticsSink::Instance().SetFile({});
        FairmoonConfigManager::ResetForTests();
        FairmoonSDK::ResetForTests();
        DesktopCashReward::giftLookup = nullptr;
        CompanySDKInterfacesFairmoon::DidInit = false;
    }
    // To be called before the level is won; the test that leaves it out gets no gift.
    void JoinTheCashRewardAudience() {
        GameData::GetInstance().SetBool("fairmoon_user", true);
        CompanySDKInterfacesFairmoon::Init(1);
    }
    void WinWithTheTagBrick() {
        BrickGame& game = Game();
        // The win is set on the board instead of being played. Both fields go in before
        // OnGameCompleted, so that it finds a completed level with the tag bonus.
        game.HasGetTagBonus = 1;
        game.mGameState = GameState::Completed;
        game.OnGameCompleted();
        app.Frames(30);
        app.Settle();
        ASSERT_TRUE(root.IsCurrentLayer(LayerDef::SETTLE_PANEL));
    }
    BrickGame& Game() const {
        for (LayerMain* layer : root.m_Layers)
            if (auto* game = dynamic_cast<GameScreen*>(layer)) return game->Game();
        throw std::logic_error("no game screen");
    }
    LevelGiftStep& Step() const {
        // Looks through all the layers by name, because the tests ask for the step while a dialog
        // lies over the settlement.
        for (LayerMain* layer : root.m_Layers)
            if (layer->Name() == LayerDef::SETTLE_PANEL)
                return *layer->GetNode().GetComponent<LevelGiftStep>();
        throw std::logic_error("no settlement");
    }
    void Press(const std::string& name) {
        // A failed ASSERT returns from Press alone and not from the test, so the tests check the
        // current layer themselves where the next step depends on it.
        ASSERT_TRUE(app.Click(name)) << name;
        app.Frames(30);
        app.Settle();
    }
    void Seconds(float seconds) {
        // Counts 60 frames to the second, so 4.5 seconds are 270 frames.
        app.Frames(static_cast<int>(seconds * 60.0f));
        app.Settle();
    }
    std::string Content() const {
        // Needs a current layer with a "content" label, so callers first assert that the
        // ConfirmDialog is up.
        return SceneUtil::FindChildComponent<engine::Text>(&root.GetCurrentLayer()->GetNode(), "content")
            ->text;
    }

    // Must stay above root, which is initialised from it.
    testing::TestApp app;
    GameMain& root = app.Root();
};

TEST_F(LevelGift, TheGiftBoxOpensWithTheCashAndTheSettlementWaitsForIt) {
    JoinTheCashRewardAudience();
    WinWithTheTagBrick();
    EXPECT_TRUE(Step().IsRunning());
    // The buttons stay behind the mask while the gift is on its way.
    Press("home");
    EXPECT_TRUE(root.IsCurrentLayer(LayerDef::SETTLE_PANEL));
    Seconds(4.5f);
    ASSERT_TRUE(root.IsCurrentLayer("GiftDialog"));
    auto* box = dynamic_cast<GiftDialog*>(root.GetCurrentLayer());
    ASSERT_NE(box, nullptr);
    // A fresh player's first gift is the best one: the cash row of the gift table.
    EXPECT_TRUE(box->m_ObtainItems[0]->ActiveSelf());
    EXPECT_FALSE(box->m_ObtainItems[1]->ActiveSelf());
    EXPECT_EQ(SceneUtil::FindChildComponent<engine::Text>(box->m_ObtainItems[0], "num")->text, "$0.50");
    // The gift is counted by the time the box is open, before the player takes it.
    EXPECT_EQ(GameData::GetInstance().GetInt(LevelGiftStep::GIFT_TIMES_KEY), 1);

    Press("Btn_Get");
    Seconds(1.0f);
    // That was today's only cash: the player is told once, and the step closes with the notice.
    ASSERT_TRUE(root.IsCurrentLayer("ConfirmDialog"));
    EXPECT_EQ(Content(), GiftDialog::NO_MORE_CASH_MESSAGE);
    EXPECT_TRUE(Step().IsRunning());
    Press("sure");
    // Closing the notice ends the step, and the same home button that did nothing before now leads
    // to the level select.
    EXPECT_FALSE(Step().IsRunning());
    Press("home");
    EXPECT_TRUE(root.IsCurrentLayer(LayerDef::LEVEL_PANEL));
}

TEST_F(LevelGift, AGiftTheServiceRefusesSaysSoAndTheSettlementGoesOn) {
    JoinTheCashRewardAudience();
    // Called before the lookup is cleared, so that any set-up its first use brings is already
    // over.
    FairmoonConfigManager::Instance();
    // The stand-in pays no gift it cannot find.
    DesktopCashReward::giftLookup = nullptr;
    WinWithTheTagBrick();
    Seconds(1.0f);
    ASSERT_TRUE(root.IsCurrentLayer("ConfirmDialog"));
    EXPECT_EQ(Content(), LevelGiftStep::FAILED_MESSAGE);
    Press("sure");
    EXPECT_FALSE(Step().IsRunning());
    EXPECT_TRUE(root.IsCurrentLayer(LayerDef::SETTLE_PANEL));
    // A refused gift is not counted, unlike the one in the test before.
    EXPECT_EQ(GameData::GetInstance().GetInt(LevelGiftStep::GIFT_TIMES_KEY), 0);
}

TEST_F(LevelGift, OutsideTheCashRewardAudienceTheStepOnlyWaits) {
    WinWithTheTagBrick();
    EXPECT_TRUE(Step().IsRunning());
    // The time that brings the box in the first test ends the wait here, with no layer opened over
    // the settlement.
    Seconds(4.5f);
    EXPECT_FALSE(Step().IsRunning());
    EXPECT_TRUE(root.IsCurrentLayer(LayerDef::SETTLE_PANEL));
}

}  // namespace
}  // namespace rebound
