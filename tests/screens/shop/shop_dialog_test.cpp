/*
 * Plays the shop dialog as a user does: it opens a page from the level select, taps entries, and
 * compares what is shown with the stored gems, the owned skins and the statistics lines. One test
 * carries a bought skin into a new game and reads the ball's colour from a rendered picture.
 * Another lets the daily video limit run out and moves the wall clock past midnight with the
 * dialog open. The countdown text is also checked by itself, without a scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "board/Ball.h"
#include "board/BrickGame.h"
#include "content/BallSkinRecord.h"
#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Text.h"
#include "screens/ConfirmDialog.h"
#include "services/GameData.h"
#include "tests/screens/shop/ShopFixture.h"
#include "ui/SceneUtil.h"

namespace rebound::testing {
namespace {

// The skins' pictures as tools/art draws them: skin 1 a neutral pale pearl, skin 2 a warm ember.
bool Pearl(engine::Color c) {
    // Near-grey and fairly bright: (200, 195, 188) passes, with red 5 away from green and 12 away
    // from blue.
    return std::abs(c.r - c.b) < 20 && std::abs(c.r - c.g) < 20 && c.r > 120;
}
bool Ember(engine::Color c) {
    // (230, 150, 70) passes, since 230 is above 70 + 70 and 150 above 70 + 40. No colour can
    // satisfy both tests: Pearl needs red and blue less than 20 apart, this one more than 70.
    return c.r > c.b + 70 && c.g > c.b + 40;
}

class ShopDialogTest : public ShopFixture {
protected:
    // Level 1 from the level select, past its preview: the balls of that game wait at the launch point.
    void StartLevel1() {
        ASSERT_TRUE(app.Click("lv_1"));
        Step();
        ASSERT_TRUE(app.Click("startBtn"));
        Step();
        // Level 1 opens with its guide to the items.
        ASSERT_TRUE(app.Click("sure"));
        Step();
        ASSERT_TRUE(root.IsCurrentLayer(LayerDef::BRICK_GAME));
    }
    // The colour on screen at the middle of the ball waiting to be shot.
    engine::Color WaitingBallColour() {
        const BrickGame& game = Game().Game();
        EXPECT_FALSE(game.mBalls.empty());
        const engine::Vec2 at = game.mBalls.front()->Transform().WorldPosition();
        // Renders the whole scene tree offscreen and reads one pixel. World coordinates are used
        // as pixel coordinates here, rounded to the nearest: (179.6, 500.2) reads pixel (180,
        // 500).
        engine::OffscreenTarget screen;
        screen.Draw(engine::BuildDrawList(root.GetScene().Root()));
        return screen.PixelAt(static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)));
    }
};

TEST_F(ShopDialogTest, AFreshPlayerOwnsSkin1InUseAndEveryOtherSkinIsForSale) {
    ShopDialog& shop = OpenFromLevelSelect("ball");
    EXPECT_TRUE(Shown(shop.m_SkinsView));
    EXPECT_FALSE(Shown(shop.m_GemsView));
    ASSERT_EQ(shop.SkinEntries().size(), 8u);
    for (ShopItem* entry : shop.SkinEntries()) {
        SCOPED_TRACE(entry->SkinId());
        const bool first = entry->SkinId() == 1;
        // An entry shows one of three states: in use, for sale, or owned but not in use. The last
        // needs a second owned skin, so no Use button may appear for a fresh player.
        EXPECT_EQ(Shown(entry->m_InUse), first);
        EXPECT_EQ(Shown(entry->m_BuyBtn), !first);
        EXPECT_FALSE(Shown(entry->m_UseBtn));
    }
    // Corner labels as the rows ask: FREE, HOT, none, and a discount with its percentage.
    EXPECT_EQ(SkinEntry(shop, 1).m_LabelText->text, "FREE");
    EXPECT_EQ(SkinEntry(shop, 2).m_LabelText->text, "HOT");
    EXPECT_FALSE(Shown(SkinEntry(shop, 3).m_Label));
    EXPECT_EQ(SkinEntry(shop, 6).m_LabelText->text, "20%");
    // The later tests build on this price: 150 gems just pay for skin 2, and 149 are one short.
    EXPECT_EQ(SkinEntry(shop, 2).m_PriceText->text, "150");
}

TEST_F(ShopDialogTest, ASkinBoughtWithExactlyItsPriceLeavesNoGemsAndOnceInUseTheNextGamesBallsWearIt) {
    StartLevel1();
    // Sampled before the purchase, so that the colour seen after it can be put down to the new
    // skin.
    const engine::Color pearl = WaitingBallColour();
    EXPECT_TRUE(Pearl(pearl)) << int(pearl.r) << "," << int(pearl.g) << "," << int(pearl.b);
    // The shop is opened from the level select, so the running game has to be left first.
    ASSERT_TRUE(app.Click("Button_pause"));
    Step();
    ASSERT_TRUE(app.Click("home"));
    Step();

    GameData::GetInstance().SetGems(150);
    ShopDialog& shop = OpenFromLevelSelect("ball");
    ShopItem& skin2 = SkinEntry(shop, 2);
    Tap(*skin2.m_BuyBtn);
    EXPECT_EQ(GameData::GetInstance().GetGems(), 0);
    EXPECT_EQ(shop.m_GemText->text, "0");
    // Ownership is stored as JSON text with the skin ids in a list. The comparison is exact, so a
    // change of format or order fails here.
    EXPECT_EQ(GameData::GetInstance().GetString(BallSkinRecord::OWNED_KEY), R"({"excel":[1,2]})");
    EXPECT_TRUE(Shown(skin2.m_UseBtn));
    EXPECT_FALSE(Shown(skin2.m_BuyBtn));
    // Buying does not put the skin on; skin 1 stays current until the Use button is tapped.
    EXPECT_EQ(BallSkinRecord::Current(), 1);
    // The skin with id 2 is reported as object 1, in the click and buy lines as well as in the
    // later use line.
    EXPECT_TRUE(Sent("103 op=ball_skin_click object=1 entrance= tab="));
    EXPECT_TRUE(Sent("103 op=ball_skin_buy object=1 entrance= tab="));

    Tap(*skin2.m_UseBtn);
    EXPECT_EQ(BallSkinRecord::Current(), 2);
    EXPECT_TRUE(Shown(skin2.m_InUse));
    // Only one skin is in use at a time, so skin 1 falls back to owned and gets a Use button.
    EXPECT_TRUE(Shown(SkinEntry(shop, 1).m_UseBtn));
    ASSERT_TRUE(app.Click("close"));
    Step();
    ASSERT_TRUE(root.IsCurrentLayer(LayerDef::LEVEL_PANEL));

    // Emptied here so that the skin line found below must come from starting the new game and not
    // from the taps in the shop.
    stats.clear();
    StartLevel1();
    const engine::Color ember = WaitingBallColour();
    EXPECT_TRUE(Ember(ember)) << int(ember.r) << "," << int(ember.g) << "," << int(ember.b);
    EXPECT_TRUE(Sent("103 op=bricks_skin_use object=1 entrance= tab=1")) << ::testing::PrintToString(stats);
}

TEST_F(ShopDialogTest, TooFewGemsBuyNothingAndTheShortageBoxLeadsToTheGemsPage) {
    // One gem below the price of 150. The refusal must leave the balance, the ownership and the
    // Buy button as they were.
    GameData::GetInstance().SetGems(149);
    ShopDialog& shop = OpenFromLevelSelect("ball");
    Tap(*SkinEntry(shop, 2).m_BuyBtn);
    EXPECT_EQ(GameData::GetInstance().GetGems(), 149);
    EXPECT_FALSE(BallSkinRecord::Owns(2));
    EXPECT_TRUE(Shown(SkinEntry(shop, 2).m_BuyBtn));
    ASSERT_TRUE(root.IsCurrentLayer("ConfirmDialog"));
    EXPECT_EQ(dynamic_cast<ConfirmDialog*>(root.GetCurrentLayer())->m_Content, ShopDialog::SHORTAGE);
    ASSERT_TRUE(app.Click("sure"));
    Step();
    ASSERT_TRUE(root.IsCurrentLayer("ShopDialog"));
    // The reference taken before the box opened is still used here: the box lay over the same
    // dialog, which has now changed its page.
    EXPECT_TRUE(Shown(shop.m_GemsView));
    EXPECT_FALSE(Shown(shop.m_SkinsView));
}

TEST_F(ShopDialogTest, TheTenthVideoOfAUtcDayLeavesTheCountdownUntilMidnightWhenTheDayStartsAfresh) {
    // 23:59:00 UTC, nine videos watched today.
    wallClock = 1798243140;
    GameData::GetInstance().SetGems(0);
    GameData::GetInstance().SetInt("shop_watch_video_count", 9);
    // An hour earlier is 22:59 of the same UTC day, so the nine videos still count against the
    // limit.
    GameData::GetInstance().SetLong("shop_watch_video_last_time", wallClock - 3600);
    Step(120);  // the advert is loaded
    ShopDialog& shop = OpenFromLevelSelect("shop");
    ShopItem& video = *shop.m_VideoItem;
    ASSERT_TRUE(Shown(shop.m_GemsView));
    EXPECT_EQ(video.m_RemainText->text, "1 left today");
    // The badge carries the number of videos left and is hidden when that number reaches zero.
    EXPECT_EQ(shop.m_VideoBadgeText->text, "1");
    ASSERT_TRUE(Shown(video.m_BuyBtn));

    Tap(*video.m_BuyBtn);
    Step(90);  // the one-second video plays out
    EXPECT_EQ(GameData::GetInstance().GetGems(), ShopItem::VIDEO_GEMS);
    EXPECT_EQ(GameData::GetInstance().GetInt("shop_watch_video_count"), 10);
    // The eleventh is refused: no button, the countdown to midnight instead, no badge.
    EXPECT_FALSE(Shown(video.m_BuyBtn));
    ASSERT_TRUE(Shown(video.m_Countdown));
    EXPECT_EQ(video.m_CountdownText->text, "0:1:0");
    EXPECT_FALSE(Shown(shop.m_VideoBadge));
    EXPECT_EQ(video.m_RemainText->text, "0 left today");
    stats.clear();
    // The button is hidden by now and cannot be tapped, so the click goes straight to the handler
    // through a node of the same name. The handler itself has to refuse: no gems are added and no
    // video start is reported.
    engine::Node watch("watch");
    shop.OnClick(watch);
    Step();
    EXPECT_EQ(GameData::GetInstance().GetGems(), ShopItem::VIDEO_GEMS);
    EXPECT_FALSE(Sent("103 op=bricks_video_start object= entrance=2 tab="));

    // Midnight passes with the shop open.
    wallClock += 61;
    Step(2);
    EXPECT_TRUE(Shown(video.m_BuyBtn));
    EXPECT_FALSE(Shown(video.m_Countdown));
    EXPECT_EQ(video.m_RemainText->text, "10 left today");
    EXPECT_TRUE(Shown(shop.m_VideoBadge));
    EXPECT_EQ(shop.m_VideoBadgeText->text, "10");
}

TEST(ShopCountdown, ShowsTheTimeToTheNextUtcMidnightWithoutLeadingZeros) {
    struct Case {
        std::int64_t now;
        const char* text;
    };
    // The third case is 43491 seconds into its day. That leaves 86400 - 43491 = 42909 seconds,
    // which is 11 hours, 55 minutes and 9 seconds. At midnight itself the result is a full 24
    // hours, not zero.
    const Case cases[] = {
        {1798243199, "0:0:1"},    // 2026-12-25 23:59:59
        {1798156800, "24:0:0"},   // midnight itself: a whole day to go
        {1798200291, "11:55:9"},  // 12:04:51
        {1798156800 + 3600 * 23 + 50 * 60, "0:10:0"},
    };
    for (const Case& c : cases) EXPECT_EQ(ShopItem::CountdownText(c.now), c.text) << c.now;
}

}  // namespace
}  // namespace rebound::testing
