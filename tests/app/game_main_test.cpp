/*
 * Runs the game's root through TestApp and follows it from start-up through its screens: which
 * layer is current after taps, the back key and the platform's pause, and in what order the
 * services start. Input is only queued when pushed and takes effect in a later frame, so tests
 * advance frames before they check. After a tap that opens or closes a layer they also let the app
 * settle, because the layer changes through a transition.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/GameMain.h"
#include "board/BrickGame.h"
#include "engine/app/GameLoop.h"
#include "screens/GameScreen.h"
#include "services/GameData.h"
#include "tests/support/TestApp.h"
#include "ui/layers/LayerDef.h"
#include "ui/layers/LayerMain.h"

namespace rebound {
namespace {

TEST(GameMainScreen, TheCanvasFollowsTheHeightOnlyOnScreensWiderThanNineBySixteen) {
    struct Case {
        engine::Vec2 screen;
        bool height;
    };
    // Nine by sixteen is 0.5625, and that exact shape does not count as wider. 1080 by 2340 gives
    // 0.46 and stays with the width, while 1536 by 2048 gives 0.75 and follows the height.
    const Case cases[] = {
        {{1080, 1920}, false}, {{1080, 2340}, false}, {{1536, 2048}, true}, {{1920, 1080}, true}};
    for (const Case& c : cases)
        EXPECT_EQ(GameMain::MatchesHeight(c.screen), c.height) << c.screen.x << "x" << c.screen.y;
}

class GameMainTest : public ::testing::Test {
protected:
    testing::TestApp app;
    // Refers into `app`, so it has to be declared after it.
    GameMain& root = app.Root();
};

TEST_F(GameMainTest, TheFirstFrameShowsTheHomeScreenWithoutAnimationAndCountsTheDay) {
    // Building the app opens no layer yet; that is left to the first frame.
    EXPECT_EQ(root.GetCurrentLayer(), nullptr);
    EXPECT_EQ(&LayerManager::Instance(), &root);
    app.Frames(1);
    EXPECT_TRUE(root.IsCurrentLayer(LayerDef::LEVEL_PANEL));
    EXPECT_FALSE(root.IsTransitionRunning());
    EXPECT_TRUE(root.GameDayCounted());
}

TEST_F(GameMainTest, TheFirstLevelOpensThroughItsPreviewAndHomeComesBackFromThePause) {
    app.TakeDailyBonus();
    ASSERT_TRUE(app.Click("lv_1"));
    app.Frames(30);
    app.Settle();
    ASSERT_TRUE(root.IsCurrentLayer("PreviewDialog"));
    ASSERT_TRUE(app.Click("startBtn"));
    app.Frames(30);
    app.Settle();
    // The start button alone does not reach the board: this second button has to be pressed as
    // well.
    ASSERT_TRUE(app.Click("sure"));
    app.Frames(30);
    app.Settle();
    ASSERT_TRUE(root.IsCurrentLayer(LayerDef::BRICK_GAME));
    // The name check above does not prove the type, so the cast does before the game is read
    // through it.
    auto* screen = dynamic_cast<GameScreen*>(root.GetCurrentLayer());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Game().mCurrentLevelId, 1);
    // The home screen is covered and hidden, and the back key does nothing on the game screen.
    EXPECT_FALSE(root.LayerStack().front()->IsVisible());
    root.Loop().Input().PushBack();
    app.Frames(2);
    EXPECT_TRUE(root.IsCurrentLayer(LayerDef::BRICK_GAME));

    ASSERT_TRUE(app.Click("Button_pause"));
    app.Frames(30);
    app.Settle();
    ASSERT_TRUE(root.IsCurrentLayer("PauseDialog"));
    ASSERT_TRUE(app.Click("home"));
    app.Frames(30);
    app.Settle();
    EXPECT_TRUE(root.IsCurrentLayer(LayerDef::LEVEL_PANEL));
    // The current layer is a level panel, yet the one at the bottom of the stack is still hidden,
    // so going home does not mean uncovering that first panel.
    EXPECT_FALSE(root.LayerStack().front()->IsVisible());
}

TEST_F(GameMainTest, TheBackKeyDoesNothingOnTheLevelSelectOrDuringATransition) {
    // A player past the first-level guide, whose mask would take the tap on the rules.
    app.PastTheGuide();
    app.TakeDailyBonus();
    root.Loop().Input().PushBack();
    app.Frames(1);
    EXPECT_TRUE(root.IsCurrentLayer(LayerDef::LEVEL_PANEL));

    ASSERT_TRUE(app.Click("Button_help"));
    // Long enough for the transition to have begun and too short for it to end, which the next
    // line makes sure of.
    app.Frames(16);
    ASSERT_TRUE(root.IsTransitionRunning());
    root.Loop().Input().PushBack();
    app.Frames(1);
    app.Settle();
    // Home screen and dialog: the key pressed during the transition was dropped, not kept until
    // the dialog was in, or the dialog would be closed by now.
    ASSERT_EQ(root.LayerStack().size(), 2u);
    // Once the dialog is in, the back key closes it.
    root.Loop().Input().PushBack();
    app.Frames(1);
    app.Settle();
    EXPECT_EQ(root.LayerStack().size(), 1u);
}

TEST_F(GameMainTest, ThePlatformsPauseAndResumeReachTheLayers) {
    app.Frames(1);
    root.Loop().Input().PushAppPause();
    app.Frames(1);
    EXPECT_TRUE(root.IsAppPausing());
    root.Loop().Input().PushAppResume();
    app.Frames(1);
    EXPECT_FALSE(root.IsAppPausing());
}

// Services that note every call, with a server time that answers only when told to.
class JournalServices : public AppServices {
public:
    explicit JournalServices(std::vector<std::string>& journal) : mJournal(journal) {}
    bool timeAnswered = false;

    void InitSdk() override { mJournal.push_back("sdk"); }
    void SetAttributionKey(std::string_view) override { mJournal.push_back("attribution"); }
    void InitAdverts() override { mJournal.push_back("adverts"); }
    void InitAbGroup() override { mJournal.push_back("ab"); }
    void InitAnalytics() override { mJournal.push_back("analytics"); }
    void RequestServerTime(bool) override { mJournal.push_back("time"); }
    // The one call that leaves no entry in the journal; it just hands back the flag that the test
    // sets.
    bool PollServerTime() override { return timeAnswered; }
    void UpdateGameDay() override { mJournal.push_back("day"); }

private:
    // Held by reference, so the journal must outlive the services; the test declares it before the
    // app.
    std::vector<std::string>& mJournal;
};

TEST(GameMainStartUp, ServicesStartInOrderAndTheFirstFrameNeverWaitsForTheServerTime) {
    std::vector<std::string> journal;
    auto owned = std::make_unique<JournalServices>(journal);
    // Taken before ownership moves into the app. The object itself stays where it is, so the
    // reference holds for as long as the app keeps it.
    JournalServices& services = *owned;
    testing::TestApp app({}, std::move(owned));
    // Start-up happens while the app is being built, before any frame, and the adverts are not
    // part of it.
    EXPECT_EQ(journal, (std::vector<std::string>{"sdk", "attribution", "ab", "analytics", "time"}));
    app.Frames(1);
    EXPECT_TRUE(app.Root().IsCurrentLayer(LayerDef::LEVEL_PANEL));
    // Without the server's answer the home screen is shown all the same, and only the counting of
    // the day waits.
    EXPECT_FALSE(app.Root().GameDayCounted());
    // The adverts start a second later.
    app.Frames(60);
    EXPECT_EQ(journal.back(), "adverts");
    services.timeAnswered = true;
    app.Frames(1);
    EXPECT_TRUE(app.Root().GameDayCounted());
    app.Frames(5);
    // The time stays answered through the five extra frames, yet the day is updated only once.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "day"), 1);
}

}  // namespace
}  // namespace rebound
