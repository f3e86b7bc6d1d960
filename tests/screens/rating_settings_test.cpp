/*
 * Tests when the rating dialog may appear, what its answers lead to, and what the settings dialog
 * opens and switches. The fixture runs the application under a clock held in a member and collects
 * the addresses that would be opened. Tests write passed levels and rating state straight into the
 * game's records, then press buttons by name and look at the current layer, the saved values and
 * the collected addresses. A derived fixture builds the application with sound for the switches.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/GameMain.h"
#include "board/BrickGame.h"
#include "engine/app/UrlOpener.h"
#include "engine/core/Time.h"
#include "engine/native/NativeBridge.h"
#include "screens/GameScreen.h"
#include "screens/settings/StarDialog.h"
#include "screens/settings/StarDialogController.h"
#include "services/GameData.h"
#include "services/desktop/DesktopDeviceServices.h"
#include "services/desktop/StatisticsSink.h"
#include "tests/support/TestApp.h"
#include "ui/SoundManager.h"
#include "ui/layers/LayerDef.h"

namespace rebound {
namespace {

// Noon leaves room on both sides: an hour or a minute earlier is still the same UTC day, while one
// DAY earlier is the day before.
constexpr std::int64_t NOON = 1798200000;  // 2026-12-25 around noon UTC
constexpr std::int64_t DAY = 86400;

// The application on the level select with a clock of the test's, the addresses it opens and the desktop's
// native stand-ins (for the feedback mail).
class RatingAndSettings : public ::testing::Test {
protected:
    // The application is built before this body runs, so the clock, the address handler and the
    // device services take effect from here on, not during its construction.
    explicit RatingAndSettings(GameMain::Settings settings = {}) : app(settings) {
        engine::WallClock::SetSource([this] { return now; });
        engine::UrlOpener::SetHandler([this](std::string_view url) { opened.emplace_back(url); });
        RegisterDesktopDeviceServices(app.DataDir());
        // Signed in today, so that nothing opens by itself over the level select.
        GameData::GetInstance().SetLong("LAST_SING_TIME", now);
        app.PastTheGuide();
        app.TakeDailyBonus();
        app.Settle();
    }
    // The clock and the address handler hold lambdas that capture this fixture, so they are
    // replaced here, before the members those lambdas use are destroyed.
    ~RatingAndSettings() override {
        engine::NativeBridge::Reset();
        StatisticsSink::Instance().SetFile({});
        engine::UrlOpener::SetHandler({});
        engine::WallClock::SetSource({});
    }
    // The game screen is among the layers even while the level select is the current one, so tests
    // can reach the board without opening a level.
    BrickGame& Game() const {
        for (LayerMain* layer : root.m_Layers)
            if (auto* game = dynamic_cast<GameScreen*>(layer)) return game->Game();
        throw std::logic_error("no game screen");
    }
    // Levels 1 to count passed with one star each.
    void Pass(int count, int from = 1) {
        // Writes to the record without playing: Pass(9, 2) gives levels 2 to 10 one star each.
        // Earlier entries stay, so a lower count needs the record cleared first.
        auto& record = Game().mPassLevelData.GetPassLevelData();
        for (int level = from; level < from + count; ++level) record.Set(level, 1);
    }
    void Step() {
        app.Frames(30);
        app.Settle();
    }
    void Press(const std::string& name) {
        ASSERT_TRUE(app.Click(name)) << name;
        Step();
    }

    // Time stands still unless a test changes this, which is why exact times can be compared.
    std::int64_t now = NOON;
    std::vector<std::string> opened;
    testing::TestApp app;
    // Bound from app, so it has to be declared after it.
    GameMain& root = app.Root();
};

TEST_F(RatingAndSettings, TheRatingOpensByItselfByItsRules) {
    struct Case {
        const char* what;
        int passed;
        bool trigger3LevelStar;
        int get34StarLevel;
        bool neverShow;
        std::int64_t lastShow;
        bool expected;
    };
    // The cases describe two ways in. Ten passed levels open the prompt once, while its flag is
    // unset. After "later" at level 12 it may come at 12 on another day, then five levels on at
    // 17, but not at 16. A showing on the same day or the never-show flag blocks it. The case 30
    // days back falls on the 25th of the month before, so comparing the day of the month alone
    // would wrongly refuse it.
    const Case cases[] = {
        {"ten levels, shown yesterday", 10, false, 0, false, NOON - DAY, true},
        {"ten levels, shown today", 10, false, 0, false, NOON - 3600, false},
        {"ten levels, the one-time prompt used", 10, true, 0, false, NOON - DAY, false},
        {"eleven levels, no later asked", 11, false, 0, false, NOON - DAY, false},
        {"later at 12, at 12 on another day", 12, true, 12, false, NOON - DAY, true},
        {"later at 12, at 17", 17, true, 12, false, NOON - DAY, true},
        {"later at 12, at 16", 16, true, 12, false, NOON - DAY, false},
        {"later at 12, at 22, shown today", 22, true, 12, false, NOON - 60, false},
        {"same day of another month", 17, true, 12, false, NOON - 30 * DAY, true},
        {"never again", 10, false, 0, true, NOON - DAY, false},
    };
    StarDialogController& rating = StarDialogController::Instance();
    for (const Case& c : cases) {
        // Without clearing, the case at 16 would still hold level 17 from the case before it and
        // count 17 passed levels.
        Game().mPassLevelData.GetPassLevelData() = {};
        Pass(c.passed);
        rating.SetIsTrigger3LevelStar(c.trigger3LevelStar);
        rating.SetGet34StarLevel(c.get34StarLevel);
        rating.SetNeverShow(c.neverShow);
        rating.SetLastShowPanelTime(c.lastShow);
        EXPECT_EQ(rating.CanShowStarPanel(), c.expected) << c.what;
    }
}

TEST_F(RatingAndSettings, TwoStarsStopTheRatingForGoodButTheSettingsStillOpenIt) {
    Pass(10);
    StarDialogController& rating = StarDialogController::Instance();
    rating.SetLastShowPanelTime(NOON - DAY);
    ASSERT_TRUE(rating.CanShowStarPanel());
    ASSERT_NE(StarDialog::Open(), nullptr);
    Step();
    // Showing it counts as today's showing.
    EXPECT_EQ(rating.LastShowPanelTime(), NOON);
    Press("star2");
    Press("sureBtn");
    EXPECT_TRUE(root.IsCurrentLayer(LayerDef::LEVEL_PANEL));
    EXPECT_EQ(GameData::GetInstance().GetInt(StarDialogController::CURRENT_STAR), 2);
    EXPECT_EQ(GameData::GetInstance().GetInt(StarDialogController::NEVER_SHOW), 1);
    // Ten days on, the once-a-day limit can no longer be the reason for the refusal.
    now += 10 * DAY;
    EXPECT_FALSE(rating.CanShowStarPanel());

    Press("setting");
    Press("rateus");
    EXPECT_TRUE(root.IsCurrentLayer("StarDialog"));
    EXPECT_TRUE(opened.empty());
}

TEST_F(RatingAndSettings, LaterAndThreeOrFourStarsAskAgainFiveLevelsOnAndFiveStarsGoToTheStore) {
    struct Case {
        const char* stars;  // the star pressed, or none for "later"
        int get34StarLevel;
        int neverShow;
        bool toStore;
    };
    // With 12 levels passed, "later", three and four stars store 12 as the level to count on from.
    // Five stars and one star set the never-show flag instead, and five also opens the store.
    const Case cases[] = {{nullptr, 12, 0, false},
                          {"star3", 12, 0, false},
                          {"star4", 12, 0, false},
                          {"star5", 0, 1, true},
                          {"star1", 0, 1, false}};
    Pass(12);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars ? c.stars : "later");
        StarDialogController& rating = StarDialogController::Instance();
        // The answer of the case before is wiped, but not the time of the last showing: Open is
        // expected to show the dialog again on the same day, since that limit belongs to
        // CanShowStarPanel.
        rating.SetGet34StarLevel(0);
        rating.SetNeverShow(false);
        opened.clear();
        ASSERT_NE(StarDialog::Open(), nullptr);
        Step();
        if (c.stars) Press(c.stars);
        Press(c.stars ? "sureBtn" : "laterBtn");
        EXPECT_EQ(rating.Get34StarLevel(), c.get34StarLevel);
        EXPECT_EQ(GameData::GetInstance().GetInt(StarDialogController::NEVER_SHOW), c.neverShow);
        EXPECT_EQ(opened, c.toStore ? std::vector<std::string>{"https://example.com/rebound"}
                                    : std::vector<std::string>{});
    }
}

TEST_F(RatingAndSettings, TheTenthPassedLevelBringsTheRatingThreeSecondsAfterTheWin) {
    // Levels 2 to 10 passed: winning level 1 makes ten, with too few stars for a star reward.
    Pass(9, 2);
    StarDialogController::Instance().SetLastShowPanelTime(NOON - DAY);
    Press("lv_1");
    Press("startBtn");
    // Level 1 opens with its guide to the items.
    Press("sure");
    // The win is set on the board and reported directly, which spares the test from playing the
    // level.
    Game().mGameState = GameState::Completed;
    Game().OnGameCompleted();
    app.Frames(60);
    ASSERT_TRUE(root.IsCurrentLayer(LayerDef::SETTLE_PANEL));
    // Together with the 60 frames above this makes 210, or 3.5 seconds at 60 frames a second, just
    // past the three-second wait.
    app.Frames(150);
    app.Settle();
    EXPECT_TRUE(root.IsCurrentLayer("StarDialog"));
    EXPECT_TRUE(StarDialogController::Instance().IsTrigger3LevelStar());
}

TEST_F(RatingAndSettings, TheSettingsOpenTheMailAndThePagesAndShowCashOutOnlyToTheCashRewardAudience) {
    Pass(7);
    Press("setting");
    ASSERT_TRUE(root.IsCurrentLayer("SettingDialog"));
    // Not of the cash-reward audience: no cash-out, and the rating button in the middle.
    EXPECT_FALSE(app.Click("cashOut"));
    for (const char* button : {"contactus", "TermsOfUseBtn", "PrivacyPolicyBtn"}) Press(button);
    // The addresses are compared in the order of the presses. The mail's subject and body are
    // percent-encoded, and its level is the 7 passed above.
    EXPECT_EQ(opened,
              (std::vector<std::string>{
                  "mailto:support@example.com?subject=Rebound%20Feedback%20%28Android%29&body=Level%207",
                  "https://example.com/terms", "https://example.com/privacy"}));
    Press("checkUpdateBtn");
    EXPECT_TRUE(root.IsCurrentLayer("ConfirmDialog"));
    Press("sure");
    Press("close");
    EXPECT_TRUE(root.IsCurrentLayer(LayerDef::LEVEL_PANEL));

    // The settings were closed before the flag is set, so the button is looked for in a new
    // opening of the dialog.
    GameData::GetInstance().SetBool("fairmoon_user", true);
    Press("setting");
    EXPECT_TRUE(app.Click("cashOut"));
}

class SettingsWithSound : public RatingAndSettings {
protected:
    SettingsWithSound() : RatingAndSettings(WithSound()) {}
    // Static because it runs while the base class is still waiting for its argument; the
    // application is built there, too early for a later change to the settings.
    static GameMain::Settings WithSound() {
        GameMain::Settings settings;
        settings.withSound = true;
        return settings;
    }
};

// Sound starts on and music starts off, so the first press of each switch moves them in opposite
// directions.
TEST_F(SettingsWithSound, TheSoundManagerFollowsTheSwitchesAtOnce) {
    SoundManager* sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    ASSERT_FALSE(sound->IsStopSound());
    ASSERT_TRUE(sound->IsStopBgMusic());
    Press("setting");
    Press("soundBtn");
    EXPECT_TRUE(sound->IsStopSound());
    Press("musicBtn");
    EXPECT_FALSE(sound->IsStopBgMusic());
    Press("soundBtn");
    EXPECT_FALSE(sound->IsStopSound());
    // The default is true, so false can only come from a stored value; a missing key would fail
    // here.
    EXPECT_FALSE(GameData::GetInstance().GetBool(SoundManager::IS_STOP_SOUND, true));
}

}  // namespace
}  // namespace rebound
