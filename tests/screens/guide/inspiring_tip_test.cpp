/*
 * Checks which word of praise a round earns, first as a plain calculation and then on the running
 * game. The second test sets the cleared and total brick counts on the board, raises the event of
 * all balls being back, and looks at which tip object is active and which clip the fake audio
 * backend was asked to play.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/BrickGame.h"
#include "engine/audio/Audio.h"
#include "screens/GameScreen.h"
#include "screens/guide/InspiringTipController.h"
#include "tests/engine/audio/FakeAudioBackend.h"
#include "tests/screens/guide/GuideApp.h"
#include "tests/support/TestApp.h"
#include "ui/EventDispatcher.h"
#include "ui/GameEvent.h"
#include "ui/layers/LayerDef.h"

namespace rebound {
namespace {

TEST(InspiringTip, ARoundEarnsItsTipByShareOnSmallLevelsAndByCountOnLargeOnes) {
    struct Case {
        int total;
        int cleared;
        int tip;
    };
    // The tip is an index: 0 is "good", 1 "great", 2 "amazing", 3 "unbelievable", and -1 none. The
    // rows sit on both sides of each limit: 7 of 20 is exactly 0.35 and earns 0, while 9 of 27 is
    // 0.33 and earns nothing. By count the limits are 9, 16, 22 and 28.
    const Case cases[] = {
        // Under 28 bricks: a share of 0.35 is "good", 0.7 "amazing", and "great" never shows.
        {20, 6, -1},
        {20, 7, 0},
        {20, 13, 0},
        {20, 14, 2},
        {20, 20, 2},
        {27, 9, -1},
        {27, 10, 0},
        // From 28 bricks on, the count decides.
        {28, 8, -1},
        {40, 8, -1},
        {40, 9, 0},
        {40, 15, 0},
        {40, 16, 1},
        {40, 21, 1},
        {40, 22, 2},
        {40, 27, 2},
        {40, 28, 3},
        {40, 40, 3},
        // A round that clears nothing, and a board that had nothing to clear.
        {20, 0, -1},
        {0, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InspiringTipController::TipFor(c.cleared, c.total), c.tip)
            << c.cleared << " of " << c.total;
}

TEST(InspiringTip, TheBoardsRoundEndPopsTheTipUpWithItsVoiceUntilItsAnimationEndsAndANewGameHidesIt) {
    auto audio = std::make_shared<engine::testing::FakeAudioBackend>();
    engine::Audio::Install(audio);
    // Declared before the app, so it is destroyed after it, and the backend stays installed while
    // the app shuts down. It also runs when a failed ASSERT leaves the test early.
    struct Uninstall {
        ~Uninstall() { engine::Audio::Install(nullptr); }
    } uninstall;
    GameMain::Settings settings;
    settings.withSound = true;
    testing::TestApp app(settings);
    const auto voiced = [&audio](const std::string& clip) {
        for (const auto& play : audio->Plays())
            if (play.clip == clip) return true;
        return false;
    };
    app.Frames(2);
    app.Root().PushLayer(LayerDef::BRICK_GAME, false,
                         Message{GameScreen::START_LEVEL, 0, static_cast<int>(GameMode::Classic), {}});
    app.Frames(2);
    auto* screen = dynamic_cast<GameScreen*>(app.Root().GetCurrentLayer());
    ASSERT_NE(screen, nullptr);
    InspiringTipController* tips = InspiringTipController::Instance();
    ASSERT_NE(tips, nullptr);
    testing::GuideApp::ExpectTextsFit(tips->GetNode());
    BrickGame& game = screen->Game();
    const auto shown = [tips] {
        int index = -1;
        // Gives 99 when more than one tip is active, so a match with a single index also proves
        // that the others are hidden.
        for (int i = 0; i < 4; ++i)
            if (tips->tipObjs[static_cast<std::size_t>(i)]->ActiveSelf()) index = index < 0 ? i : 99;
        return index;
    };

    // The endless modes are not praised.
    game.mOneShootBrickCount = 30;
    game.totalBrick = 40;
    EventDispatcher::TriggerEvent(GameEvent::OnAllBallRecycleEvent);
    EXPECT_EQ(shown(), -1);

    game.mGameMode = GameMode::Normal;
    // 14 of 20 is a share of 0.7, which gives tip 2.
    game.mOneShootBrickCount = 14;
    game.totalBrick = 20;
    EventDispatcher::TriggerEvent(GameEvent::OnAllBallRecycleEvent);
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(tips->lastTipStr, "amazing");
    EXPECT_TRUE(voiced("amazing"));
    EXPECT_FALSE(voiced("great"));
    // A better round replaces the tip on show (the next round ends a while later, as in play).
    app.Frames(12);
    EXPECT_EQ(shown(), 2);
    game.mOneShootBrickCount = 28;
    game.totalBrick = 40;
    EventDispatcher::TriggerEvent(GameEvent::OnAllBallRecycleEvent);
    EXPECT_EQ(shown(), 3);
    EXPECT_EQ(tips->lastTipStr, "unbelievable");
    EXPECT_TRUE(voiced("unbelievable"));
    app.Frames(120);
    EXPECT_EQ(shown(), -1);

    // No frame runs before the game start event, so it is the event that hides this tip and not
    // the end of its animation.
    tips->Show(9, 40);
    EXPECT_EQ(shown(), 0);
    EventDispatcher::TriggerEvent(GameEvent::OnGameStartEvent);
    EXPECT_EQ(shown(), -1);
}

}  // namespace
}  // namespace rebound
