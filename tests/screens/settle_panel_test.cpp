/*
 * Checks what the settlement panel shows after normal, one-shot and classic games, and when its
 * buttons respond. Instead of playing, each test writes the result into the game's fields or the
 * saved data, and Show then pushes the panel. Time is advanced in frames to catch the stars, the
 * progress bar and the gem popup at chosen moments. The same panel object serves repeated showings
 * within a test, so these also check that nothing lingers from the showing before.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/GameMain.h"
#include "board/BrickGame.h"
#include "content/LevelData.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Text.h"
#include "screens/GameScreen.h"
#include "screens/ObtainItemDialog.h"
#include "screens/SettlePanel.h"
#include "screens/sign/SignPanel.h"
#include "services/GameData.h"
#include "services/TimeUtil.h"
#include "tests/support/TestApp.h"
#include "ui/SceneUtil.h"
#include "ui/layers/LayerDef.h"

namespace rebound {
namespace {

// The settlement shown straight after a game the test describes on the board.
class Settlement : public ::testing::Test {
protected:
    // Both screens are already among the layers at this point, so they are looked up once and the
    // pointers kept for the whole test.
    void SetUp() override {
        // Signed in today: coming home shows the level select, not the sign-in.
        GameData::GetInstance().SetLong(SignPanel::LAST_SIGN_TIME, TimeUtil::GetNowTimeStamp());
        app.TakeDailyBonus();
        for (LayerMain* layer : root.m_Layers) {
            if (auto* found = dynamic_cast<GameScreen*>(layer)) game = found;
            if (auto* found = dynamic_cast<SettlePanel*>(layer)) panel = found;
        }
        ASSERT_NE(game, nullptr);
        ASSERT_NE(panel, nullptr);
    }
    BrickGame& Game() const { return game->Game(); }
    // A record of passed levels worth total stars: threes, and the rest on one more level.
    void PassLevelsWorth(int total) {
        // A total of 61 becomes three stars on levels 1 to 20 and one star on level 21; a total of
        // 0 writes nothing.
        auto& record = Game().mPassLevelData.GetPassLevelData();
        int level = 1;
        for (; total >= 3; total -= 3) record.Set(level++, 3);
        if (total > 0) record.Set(level, total);
    }
    // Mode, state and level are set before the push so that the panel finds them when it opens.
    // Other values, such as stars or scores, must be in place before this call too.
    void Show(GameMode mode, GameState state, int level = 1) {
        Game().mGameMode = mode;
        Game().mGameState = state;
        Game().mCurrentLevelId = level;
        root.PushLayer(LayerDef::SETTLE_PANEL, false);
        app.Frames(1);
        ASSERT_TRUE(root.IsCurrentLayer(LayerDef::SETTLE_PANEL));
    }
    // Counts 60 frames to the second and drops any fraction, so 0.5 gives 30 frames.
    void Seconds(float seconds) { app.Frames(static_cast<int>(seconds * 60.0f)); }
    // The search starts at a view because levelView and otherView both have a label called
    // "result". View and label must exist, as neither is checked.
    std::string Text(const std::string& view, const std::string& name) const {
        engine::Node* parent = SceneUtil::FindChild(&panel->GetNode(), view);
        return SceneUtil::FindChildComponent<engine::Text>(parent, name)->text;
    }
    // Also false for a node that does not exist or whose parent is hidden.
    bool Visible(const std::string& name) const {
        const engine::Node* node = SceneUtil::FindChild(&panel->GetNode(), name);
        return node && node->ActiveInHierarchy();
    }
    // Searched from the scene's root, as the popup is not looked for under the panel. It is found
    // even when hidden, which lets tests ask IsShowing after it has closed.
    ObtainItemDialog& Popup() const {
        return *SceneUtil::FindChildComponent<ObtainItemDialog>(&root.GetScene().Root(), "ObtainItemDialog");
    }

    testing::TestApp app;
    GameMain& root = app.Root();
    GameScreen* game = nullptr;
    SettlePanel* panel = nullptr;
};

TEST_F(Settlement, TheStarBarMovesFromBeforeTheGameToNowThenTheRewardGemsAreAnnounced) {
    struct Case {
        int totalAfter;
        int added;
        int gems;
        float start;
        float end;
        const char* milestones[3];
    };
    // The bar spans 60 stars. Ending at 30 with 2 added, it runs from 28/60 to 30/60. Ending at 61
    // with 2 added, the game began at 59, below the new span of 60 to 120, so the start is held at
    // 0 and the end is 1/60.
    const Case cases[] = {
        {30, 2, 50, 28.0f / 60.0f, 30.0f / 60.0f, {"0", "30", "60"}},
        {61, 2, 100, 0.0f, 1.0f / 60.0f, {"60", "90", "120"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.totalAfter);
        Game().mPassLevelData.GetPassLevelData() = {};
        PassLevelsWorth(c.totalAfter);
        Game().mLevelStar = 3;
        Game().mLevelAddStar = c.added;
        Game().starToGems = c.gems;
        Show(GameMode::Normal, GameState::Completed);
        EXPECT_FLOAT_EQ(panel->mProgressStart, c.start);
        EXPECT_FLOAT_EQ(panel->mProgressEnd, c.end);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Text("levelView", "milestone" + std::to_string(i)), c.milestones[i]);
        // Until the gems are announced the buttons take no tap.
        EXPECT_TRUE(panel->needShowJewel);
        // The tap reaches the button, yet the panel must stay: leaving now would skip the
        // announcement of the gems.
        ASSERT_TRUE(app.Click("home"));
        Seconds(0.5f);
        EXPECT_TRUE(root.IsCurrentLayer(LayerDef::SETTLE_PANEL));
        Seconds(4.0f);
        EXPECT_FALSE(panel->mPlayProgressAnimation);
        ASSERT_TRUE(Popup().IsShowing());
        EXPECT_EQ(Popup().IconSprite(), "BrickGame/UIres/gems");
        EXPECT_EQ(Popup().m_CountText->text, "X" + std::to_string(c.gems));
        Seconds(2.5f);
        EXPECT_FALSE(Popup().IsShowing());
        EXPECT_FALSE(panel->needShowJewel);
        ASSERT_TRUE(app.Click("home"));
        app.Frames(30);
        EXPECT_TRUE(root.IsCurrentLayer(LayerDef::LEVEL_PANEL));
    }
}

TEST_F(Settlement, TheEarnedStarsComeOneByOneAndALostLevelShowsNoneNoNextAndNoBar) {
    PassLevelsWorth(6);
    Game().mLevelStar = 2;
    Game().mLevelAddStar = 0;
    Show(GameMode::Normal, GameState::Completed);
    EXPECT_FALSE(Visible("star0"));
    // The first star is out by 1.1 seconds and the second by 1.6. The wait to 2.6 shows that a
    // third does not follow when two were earned.
    Seconds(1.1f);
    EXPECT_TRUE(Visible("star0"));
    EXPECT_FALSE(Visible("star1"));
    Seconds(0.5f);
    EXPECT_TRUE(Visible("star1"));
    Seconds(1.0f);
    EXPECT_FALSE(Visible("star2"));
    EXPECT_TRUE(Visible("next"));

    app.Click("home");
    app.Frames(30);
    Game().mLevelStar = 0;
    Show(GameMode::Normal, GameState::GameOver);
    // Four seconds is well past the time the stars needed above, so a star missing here is not
    // merely late. The two from the win must also have been hidden again.
    Seconds(4.0f);
    for (const char* star : {"star0", "star1", "star2"}) EXPECT_FALSE(Visible(star)) << star;
    EXPECT_FALSE(Visible("next"));
    EXPECT_FALSE(panel->mPlayProgressAnimation);
    EXPECT_EQ(Text("levelView", "result"), "FAILED");
}

TEST_F(Settlement, AOneShotScoreAboveTheBestIsStoredAndMarkedAndAnEqualOneIsNot) {
    struct Case {
        int best;
        int score;
        bool marked;
        const char* shownBest;
    };
    // The best is replaced by a strictly higher score: 501 beats 500, while 500 against 500 and a
    // first score of 0 change nothing. The label shows the best after the update.
    for (const Case& c :
         {Case{500, 500, false, "500"}, Case{500, 501, true, "501"}, Case{0, 0, false, "0"}}) {
        SCOPED_TRACE(c.score);
        GameData::GetInstance().SetInt(SettlePanel::MAX_SCORE_KEY, c.best);
        Game().mCurrentLevelScore = c.score;
        Show(GameMode::OneShoot, GameState::GameOver);
        EXPECT_EQ(Visible("newScore"), c.marked);
        EXPECT_EQ(Text("otherView", "best"), c.shownBest);
        EXPECT_EQ(Text("otherView", "result"), "YOUR SCORE");
        EXPECT_EQ(GameData::GetInstance().GetInt(SettlePanel::MAX_SCORE_KEY, 0), c.marked ? c.score : c.best);
        app.Click("home");
        app.Frames(30);
    }
}

TEST_F(Settlement, TheClassicBarFillsTowardsThreeHundredRoundsFromBeforeThisGame) {
    // The stored total already includes this game's 40 rounds, so the bar runs from (160 - 40) /
    // 300 = 0.4 to 160 / 300. It is still moving at 1.6 seconds and at rest by 2.6.
    GameData::GetInstance().SetInt("GD_TOTAL_CLASSIC_ROUND", 160);
    Game().mRounds = 40;
    Show(GameMode::Classic, GameState::GameOver);
    EXPECT_EQ(Text("otherView", "result"), "ROUND");
    EXPECT_EQ(Text("otherView", "score"), "40");
    EXPECT_FALSE(Visible("bestGroup"));
    EXPECT_FLOAT_EQ(panel->mProgressStart, 120.0f / 300.0f);
    EXPECT_FLOAT_EQ(panel->mProgressEnd, 160.0f / 300.0f);
    Seconds(1.6f);
    EXPECT_TRUE(panel->mPlayProgressAnimation);
    Seconds(1.0f);
    EXPECT_FALSE(panel->mPlayProgressAnimation);
}

TEST_F(Settlement, NextOnTheLastLevelSaysSoAndTheButtonsWorkOnceTheBoxIsClosed) {
    // Levels are numbered from 1, so the number of levels serves as the id of the last one.
    const int last = static_cast<int>(LevelData::Instance().dataMap.Size());
    Game().mLevelStar = 1;
    Show(GameMode::Normal, GameState::Completed, last);
    ASSERT_TRUE(app.Click("next"));
    app.Frames(30);
    app.Settle();
    ASSERT_TRUE(root.IsCurrentLayer("ConfirmDialog"));
    ASSERT_TRUE(app.Click("sure"));
    app.Frames(30);
    app.Settle();
    ASSERT_TRUE(root.IsCurrentLayer(LayerDef::SETTLE_PANEL));
    // Pressing "next" must not leave the panel locked: after the box is closed, another button
    // still has to lead away from it.
    ASSERT_TRUE(app.Click("retry"));
    app.Frames(30);
    app.Settle();
    EXPECT_FALSE(root.IsCurrentLayer(LayerDef::SETTLE_PANEL));
}

}  // namespace
}  // namespace rebound
