#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>

#include "app/GameMain.h"
#include "board/Brick.h"
#include "board/BrickGame.h"
#include "board/BrickType.h"
#include "engine/app/GameLoop.h"
#include "screens/ClassicRoundReward.h"
#include "screens/GameScreen.h"
#include "screens/sign/SignPanel.h"
#include "services/GameData.h"
#include "services/TimeUtil.h"
#include "tests/support/TestApp.h"
#include "ui/EventDispatcher.h"
#include "ui/GameEvent.h"
#include "ui/layers/LayerDef.h"

namespace rebound {
namespace {

// The application on level 1, past its preview, with the board in play.
class PlayLoop : public ::testing::Test {
protected:
    void SetUp() override {
        // Signed in today: going home shows the level select, not the sign-in.
        GameData::GetInstance().SetLong(SignPanel::LAST_SIGN_TIME, TimeUtil::GetNowTimeStamp());
        app.Frames(2);
        ASSERT_TRUE(app.Click("lv_1"));
        Step();
        ASSERT_TRUE(app.Click("startBtn"));
        Step();
        ASSERT_TRUE(root.IsCurrentLayer(LayerDef::BRICK_GAME));
        screen = dynamic_cast<GameScreen*>(root.GetCurrentLayer());
        ASSERT_NE(screen, nullptr);
    }
    void Step() {
        app.Frames(30);
        app.Settle();
    }
    void Back() {
        root.Loop().Input().PushBack();
        Step();
    }
    BrickGame& Game() const { return screen->Game(); }
    // The rows that hold a brick now; solid leaves out the bricks balls pass over.
    std::set<int> OccupiedRows(bool solid = false) const {
        std::set<int> rows;
        for (int row = 0; row < Game().GridRowCount(); ++row)
            for (int col = 0; col < Game().m_Cols; ++col)
                if (const Brick* brick = Game().BrickAt(row, col);
                    brick && !brick->erased && !(solid && IsPassOverType(brick->m_Type)))
                    rows.insert(row);
        return rows;
    }
    // The bricks reached the bottom.
    void Lose() {
        Game().mGameState = GameState::GameOver;
        Game().OnGameOver();
        Step();
        ASSERT_TRUE(root.IsCurrentLayer("GameOverDialog"));
    }

    testing::TestApp app;
    GameMain& root = app.Root();
    GameScreen* screen = nullptr;
};

TEST_F(PlayLoop, ReviveWithoutEnoughGemsAsksToShopAndChargesNothing) {
    GameData::GetInstance().SetGems(199);
    Lose();
    ASSERT_TRUE(app.Click("Revive"));
    Step();
    EXPECT_TRUE(root.IsCurrentLayer("ConfirmDialog"));
    EXPECT_EQ(GameData::GetInstance().GetGems(), 199);
    EXPECT_EQ(Game().mGameState, GameState::GameOver);
    // Declining leaves the game-over dialog up, and giving up goes to the settlement.
    ASSERT_TRUE(app.Click("cancel"));
    Step();
    ASSERT_TRUE(root.IsCurrentLayer("GameOverDialog"));
    ASSERT_TRUE(app.Click("Cancle"));
    Step();
    EXPECT_TRUE(root.IsCurrentLayer(LayerDef::SETTLE_PANEL));
}

TEST_F(PlayLoop, ReviveForTwoHundredGemsClearsTheThreeLowestOccupiedRows) {
    GameData::GetInstance().SetGems(200);
    const std::set<int> before = OccupiedRows();
    ASSERT_GT(before.size(), 3u);
    const int third = *std::next(before.begin(), 2);
    Lose();
    ASSERT_TRUE(app.Click("Revive"));
    Step();
    EXPECT_TRUE(root.IsCurrentLayer(LayerDef::BRICK_GAME));
    EXPECT_EQ(GameData::GetInstance().GetGems(), 0);
    EXPECT_EQ(Game().mGameState, GameState::Aiming);
    // Of the three lowest occupied rows only bricks the balls pass over may be left; the rest stand.
    for (int row : OccupiedRows(true)) EXPECT_GT(row, third) << row;
    for (int row : before) {
        if (row > third) {
            EXPECT_TRUE(OccupiedRows().count(row)) << row;
        }
    }
}

TEST_F(PlayLoop, TheBackKeyClosesThePauseDialogOnlyAndResumes) {
    Back();
    EXPECT_TRUE(root.IsCurrentLayer(LayerDef::BRICK_GAME));
    ASSERT_TRUE(app.Click("Button_pause"));
    Step();
    ASSERT_TRUE(root.IsCurrentLayer("PauseDialog"));
    Back();
    EXPECT_TRUE(root.IsCurrentLayer(LayerDef::BRICK_GAME));
}

TEST_F(PlayLoop, TheSettlementTakesOneButtonAndIgnoresTheBackKey) {
    Game().mGameState = GameState::Completed;
    Game().OnGameCompleted();
    Step();
    ASSERT_TRUE(root.IsCurrentLayer(LayerDef::SETTLE_PANEL));
    Back();
    ASSERT_TRUE(root.IsCurrentLayer(LayerDef::SETTLE_PANEL));
    // Home and retry pressed together: only the first one acts.
    ASSERT_TRUE(app.Click("home"));
    ASSERT_TRUE(app.Click("retry"));
    Step();
    EXPECT_TRUE(root.IsCurrentLayer(LayerDef::LEVEL_PANEL));
}

TEST_F(PlayLoop, AGameEndReachedUnderADialogIsPlayedWhenTheScreenShowsAgainLossFirst) {
    ASSERT_TRUE(app.Click("Button_pause"));
    Step();
    ASSERT_TRUE(root.IsCurrentLayer("PauseDialog"));
    Game().mGameState = GameState::GameOver;
    Game().OnGameOver();
    Game().OnGameCompleted();
    EXPECT_TRUE(Game().gameOverPending);
    EXPECT_TRUE(Game().gameWinPending);
    ASSERT_TRUE(app.Click("resume"));
    Step();
    // The game-over dialog takes the pending end; the win is dropped with it.
    EXPECT_TRUE(root.IsCurrentLayer("GameOverDialog"));
    EXPECT_FALSE(Game().gameWinPending);
    EXPECT_FALSE(Game().gameOverPending);
}

TEST_F(PlayLoop, TheClassicRoundCounterPaysHalfWayAndAtTheEndOfItsCycle) {
    struct Case {
        int counter;
        int paid;
        int next;
    };
    const Case cases[] = {{0, 0, 1},     {148, 0, 149}, {149, 50, 150},
                          {150, 0, 151}, {298, 0, 299}, {299, 100, 0}};
    GameData& data = GameData::GetInstance();
    for (const Case& c : cases) {
        data.SetGems(10);
        data.SetInt(ClassicRoundReward::KEY, c.counter);
        EXPECT_EQ(ClassicRoundReward::OnRoundEnd(), c.paid) << c.counter;
        EXPECT_EQ(data.GetGems(), 10 + c.paid) << c.counter;
        EXPECT_EQ(data.GetInt(ClassicRoundReward::KEY), c.next) << c.counter;
    }
    // Three Classic rounds from 148 through the game screen pay the 50 gems once.
    data.SetGems(0);
    data.SetInt(ClassicRoundReward::KEY, 148);
    screen->StartGame(GameMode::Classic, 0);
    for (int i = 0; i < 3; ++i) EventDispatcher::TriggerEvent(GameEvent::OnRoundEndEvent);
    EXPECT_EQ(data.GetGems(), 50);
    EXPECT_EQ(data.GetInt(ClassicRoundReward::KEY), 151);
}

}  // namespace
}  // namespace rebound
