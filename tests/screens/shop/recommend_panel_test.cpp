/*
 * Shows the recommend panel in two ways: directly, once for each priority list, and through play,
 * by losing level 1. The number of videos watched today is set through two player-data keys and
 * decides whether the video offer appears. The play tests start from the helper that clicks into
 * level 1 and forces the game over. They then follow the offer to its payment, or a refused revive
 * into the shop.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "board/BrickGame.h"
#include "engine/app/GameLoop.h"
#include "engine/render/Text.h"
#include "screens/shop/RecommendPanel.h"
#include "services/GameData.h"
#include "tests/screens/shop/ShopFixture.h"

namespace rebound::testing {
namespace {

class RecommendPanelTest : public ShopFixture {
protected:
    RecommendPanel& Panel() const { return *Game().recommendPanel; }
    // Level 1 lost: the game-over dialog is up.
    void Lose() {
        // A failed ASSERT_ ends this helper and not the calling test, so the tests check the panel
        // or the dialog again after calling it.
        ASSERT_TRUE(app.Click("lv_1"));
        Step();
        ASSERT_TRUE(app.Click("startBtn"));
        Step();
        // Level 1 opens with its guide to the items.
        ASSERT_TRUE(app.Click("sure"));
        Step();
        BrickGame& game = Game().Game();
        // The state is set by hand before the handler runs, so no ball has to be played and lost.
        // The dialog is looked for after the following Step.
        game.mGameState = GameState::GameOver;
        game.OnGameOver();
        Step();
        ASSERT_TRUE(root.IsCurrentLayer("GameOverDialog"));
    }
    // Stamping the count with the current wall clock makes it belong to the current UTC day. A
    // count with an older date would start afresh.
    void WatchedToday(int count) {
        GameData::GetInstance().SetInt("shop_watch_video_count", count);
        GameData::GetInstance().SetLong("shop_watch_video_last_time", wallClock);
    }
};

TEST_F(RecommendPanelTest, OnlyTheGameOverListOffersTheVideoAndOnlyWhileTodaysVideosLast) {
    struct Case {
        const char* list;
        const RecommendPanel::PriorityList& priorities;
        int watchedToday;
        std::optional<RecommendItemType> shown;
    };
    const Case cases[] = {
        {"revive", RecommendPanel::ReviveList(), 0, RecommendItemType::WatchVideo},
        {"revive", RecommendPanel::ReviveList(), 9, RecommendItemType::WatchVideo},
        {"revive", RecommendPanel::ReviveList(), 10, std::nullopt},
        {"pause", RecommendPanel::PauseList(), 0, std::nullopt},
        {"preview", RecommendPanel::PreviewList(), 0, std::nullopt},
        {"settle", RecommendPanel::SettleList(), 0, std::nullopt},
        {"sign", RecommendPanel::SignList(), 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " with " + std::to_string(c.watchedToday) + " watched");
        WatchedToday(c.watchedToday);
        Panel().ShowPanel(c.priorities);
        // The panel counts as showing even when its list yields no offer: with ten videos watched,
        // ShownOffer is empty and the offer node inactive, yet IsShowing stays true.
        EXPECT_TRUE(Panel().IsShowing());
        EXPECT_EQ(Panel().ShownOffer(), c.shown);
        EXPECT_EQ(Panel().m_VideoOffer->ActiveSelf(), c.shown.has_value());
        if (c.shown) {
            // Nine watched videos give 10 - 9, so the text reads "1 left today".
            EXPECT_EQ(Panel().m_VideoRemainText->text, std::to_string(10 - c.watchedToday) + " left today");
        }
        Panel().HidePanel();
        EXPECT_FALSE(Panel().IsShowing());
    }
}

TEST_F(RecommendPanelTest, TheOfferBesideTheGameOverDialogPaysTwentyGemsForAVideoAndGoes) {
    GameData::GetInstance().SetGems(0);
    Step(120);  // the advert is loaded
    Lose();
    ASSERT_EQ(Panel().ShownOffer(), RecommendItemType::WatchVideo);
    Tap(*Panel().m_VideoOffer);
    Step(90);
    EXPECT_EQ(GameData::GetInstance().GetGems(), ShopItem::VIDEO_GEMS);
    EXPECT_EQ(GameData::GetInstance().GetInt("shop_watch_video_count"), 1);
    EXPECT_FALSE(Panel().IsShowing());
    // The reward, the day's count and the statistics line must agree on one watched video, and the
    // dialog below stays current after the panel has gone.
    EXPECT_TRUE(Sent("103 op=video_watch object= entrance=2 tab=")) << ::testing::PrintToString(stats);
    EXPECT_TRUE(root.IsCurrentLayer("GameOverDialog"));
}

TEST_F(RecommendPanelTest, AReviveShortHiddenTheOfferAndItsBoxOpensTheShopOnTheGemsPage) {
    // 199 gems do not cover a revive, so the click brings up the confirm box instead. The last
    // check of the test finds the same 199 gems, so nothing was spent on the way.
    GameData::GetInstance().SetGems(199);
    Lose();
    ASSERT_TRUE(Panel().IsShowing());
    ASSERT_TRUE(app.Click("Revive"));
    Step();
    EXPECT_FALSE(Panel().IsShowing());
    ASSERT_TRUE(root.IsCurrentLayer("ConfirmDialog"));
    ASSERT_TRUE(app.Click("sure"));
    Step();
    // The cast gives null when another kind of layer is on top, so the assertion after it must
    // come before the first use of shop.
    auto* shop = dynamic_cast<ShopDialog*>(root.GetCurrentLayer());
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->m_GemsView->ActiveInHierarchy());
    EXPECT_TRUE(Sent("103 op=bricks_shop_enter object= entrance=4 tab="));
    EXPECT_EQ(GameData::GetInstance().GetGems(), 199);
}

}  // namespace
}  // namespace rebound::testing
