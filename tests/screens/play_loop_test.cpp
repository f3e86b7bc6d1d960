/*
 * Plays level 1 in the running application and checks how the board, the game screen, its bottom
 * panels and the dialogs hand control to one another. The fixture clicks its way from the level
 * select to an aiming board. Tests then click buttons, push the back key, or set the board's state
 * by hand and raise the matching event to reach an end without playing there. Results are read
 * from the current layer, the gems, the board's state and the visible nodes. Dialogs open and
 * close over several frames, so a step belongs between a press and the check of its layer.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/GameMain.h"
#include "board/Brick.h"
#include "board/BrickGame.h"
#include "board/BrickType.h"
#include "content/ItemManager.h"
#include "engine/app/GameLoop.h"
#include "engine/core/Node.h"
#include "engine/render/Text.h"
#include "screens/ActiveItem.h"
#include "screens/ClassicRoundReward.h"
#include "screens/ConfirmDialog.h"
#include "screens/GameScreen.h"
#include "screens/ObtainItemDialog.h"
#include "screens/game/BrickGamePanels.h"
#include "screens/game/DescriptionDialog.h"
#include "screens/sign/SignPanel.h"
#include "services/GameData.h"
#include "services/TimeUtil.h"
#include "tests/support/TestApp.h"
#include "ui/EventDispatcher.h"
#include "ui/GameEvent.h"
#include "ui/SceneUtil.h"
#include "ui/layers/LayerDef.h"

namespace rebound {
namespace {

// The application on level 1, past its preview and the introduction of its brick, with the board in play.
class PlayLoop : public ::testing::Test {
protected:
    void SetUp() override {
        // Signed in today: going home shows the level select, not the sign-in.
        GameData::GetInstance().SetLong(SignPanel::LAST_SIGN_TIME, TimeUtil::GetNowTimeStamp());
        app.TakeDailyBonus();
        // Three clicks lead to the board: the level's entry opens its preview, startBtn leaves
        // that, and sure closes the introduction of the brick. A step follows each so that the
        // next button is there to be clicked.
        ASSERT_TRUE(app.Click("lv_1"));
        Step();
        ASSERT_TRUE(app.Click("startBtn"));
        Step();
        ASSERT_TRUE(app.Click("sure"));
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
    BrickGamePanels& Panels() const { return screen->Panels(); }
    bool Shown(const char* name) const {
        engine::Node* node = SceneUtil::FindChild(&screen->GetNode(), name);
        // Asks for visibility through the parents too, so a button inside a hidden panel counts as
        // hidden. A node that is not found also gives false.
        return node && node->ActiveInHierarchy();
    }
    // A shot straight up, played until the board aims again.
    void PlayARound() {
        // The target lies on the middle line of the 1080 wide screen. The loop stops after 1200
        // frames at the latest, so a flight that does not end fails the assertion below instead of
        // hanging the test.
        Game().StartShooting({540.0f, 1300.0f});
        for (int i = 0; i < 1200 && Game().mGameState != GameState::Aiming; ++i) app.Frames(1);
        ASSERT_EQ(Game().mGameState, GameState::Aiming);
    }
    // The rows that hold a brick now; solid leaves out the bricks balls pass over.
    std::set<int> OccupiedRows(bool solid = false) const {
        // The set is ordered by row index, and the lowest rows of the board have the smallest
        // indices. Erased bricks are left out even if the board still holds them.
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
        // The state is set before the call because this replaces a real loss, after which the
        // board would already be in GameOver.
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
    // One gem below the price of 200, the tightest balance that must be refused.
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
    // This button belongs to the game-over dialog and is spelt differently from the cancel of the
    // box that has just closed.
    ASSERT_TRUE(app.Click("Cancle"));
    Step();
    EXPECT_TRUE(root.IsCurrentLayer(LayerDef::SETTLE_PANEL));
}

TEST_F(PlayLoop, ReviveForTwoHundredGemsClearsTheThreeLowestOccupiedRows) {
    GameData::GetInstance().SetGems(200);
    // Taken before the loss and the revive change the board. It counts the bricks that balls pass
    // over as well.
    const std::set<int> before = OccupiedRows();
    // A fourth row is needed for the test to prove that something is left standing. It also keeps
    // the step to the third element inside the set.
    ASSERT_GT(before.size(), 3u);
    // The third smallest index is the limit of the clearing. With rows 2, 3, 5 and 6 occupied it
    // is 5: those up to 5 are cleared, gaps not counted, and 6 stays.
    const int third = *std::next(before.begin(), 2);
    Lose();
    ASSERT_TRUE(app.Click("Revive"));
    Step();
    EXPECT_TRUE(root.IsCurrentLayer(LayerDef::BRICK_GAME));
    EXPECT_EQ(GameData::GetInstance().GetGems(), 0);
    EXPECT_EQ(Game().mGameState, GameState::Aiming);
    // Of the three lowest occupied rows only bricks the balls pass over may be left; the rest stand.
    for (int row : OccupiedRows(true)) EXPECT_GT(row, third) << row;
    // The other half of the check: a revive that emptied the whole board would pass the loop above
    // but fail here.
    for (int row : before) {
        if (row > third) {
            EXPECT_TRUE(OccupiedRows().count(row)) << row;
        }
    }
}

TEST_F(PlayLoop, TheBackKeyClosesThePauseDialogOnlyAndResumes) {
    // With no dialog open the key leaves the player on the board; it does not go back to the level
    // select.
    Back();
    EXPECT_TRUE(root.IsCurrentLayer(LayerDef::BRICK_GAME));
    ASSERT_TRUE(app.Click("Button_pause"));
    Step();
    ASSERT_TRUE(root.IsCurrentLayer("PauseDialog"));
    // The key closes just the top layer, so the board comes back instead of being left along with
    // the dialog.
    Back();
    EXPECT_TRUE(root.IsCurrentLayer(LayerDef::BRICK_GAME));
}

TEST_F(PlayLoop, TheSettlementTakesOneButtonAndIgnoresTheBackKey) {
    // The win is set by hand, in the same order as a loss in Lose: first the state, then the call.
    Game().mGameState = GameState::Completed;
    Game().OnGameCompleted();
    Step();
    ASSERT_TRUE(root.IsCurrentLayer(LayerDef::SETTLE_PANEL));
    Back();
    ASSERT_TRUE(root.IsCurrentLayer(LayerDef::SETTLE_PANEL));
    // Home and retry pressed together: only the first one acts.
    ASSERT_TRUE(app.Click("home"));
    // There is no step between the two clicks, so the second arrives before the first has led
    // anywhere. Had retry acted as well, the level select would not be the layer at the end.
    ASSERT_TRUE(app.Click("retry"));
    Step();
    EXPECT_TRUE(root.IsCurrentLayer(LayerDef::LEVEL_PANEL));
}

TEST_F(PlayLoop, AGameEndReachedUnderADialogIsPlayedWhenTheScreenShowsAgainLossFirst) {
    ASSERT_TRUE(app.Click("Button_pause"));
    Step();
    ASSERT_TRUE(root.IsCurrentLayer("PauseDialog"));
    // The board is not the current layer now, so both ends are merely noted as pending and no
    // dialog opens over the pause.
    Game().mGameState = GameState::GameOver;
    Game().OnGameOver();
    Game().OnGameCompleted();
    EXPECT_TRUE(Game().gameOverPending);
    EXPECT_TRUE(Game().gameWinPending);
    ASSERT_TRUE(app.Click("resume"));
    Step();
    // The game-over dialog takes the pending end; the win is dropped with it.
    EXPECT_TRUE(root.IsCurrentLayer("GameOverDialog"));
    // Both flags must be down again, or the win would be played the next time the screen shows.
    EXPECT_FALSE(Game().gameWinPending);
    EXPECT_FALSE(Game().gameOverPending);
}

TEST_F(PlayLoop, TheClassicRoundCounterPaysHalfWayAndAtTheEndOfItsCycle) {
    struct Case {
        int counter;
        int paid;
        int next;
    };
    // Each row gives the counter before the round, the gems paid and the counter after it. The
    // round that brings it to 150 pays 50; the one that would bring it to 300 pays 100 and sets it
    // back to 0. The neighbours on either side pay nothing.
    const Case cases[] = {{0, 0, 1},     {148, 0, 149}, {149, 50, 150},
                          {150, 0, 151}, {298, 0, 299}, {299, 100, 0}};
    GameData& data = GameData::GetInstance();
    for (const Case& c : cases) {
        // Starting from 10 and not 0 shows that the pay is added to the balance and does not
        // replace it.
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
    // The event is raised directly, so no balls are shot. The counter goes 149, 150, 151 and
    // passes the paying value once, provided one handler hears the event.
    for (int i = 0; i < 3; ++i) EventDispatcher::TriggerEvent(GameEvent::OnRoundEndEvent);
    EXPECT_EQ(data.GetGems(), 50);
    EXPECT_EQ(data.GetInt(ClassicRoundReward::KEY), 151);
}

TEST_F(PlayLoop, TheBottomAreaShowsOneViewTheItemsAtEachRoundAndCollectWhileBallsFly) {
    using View = BrickGamePanels::BottomView;
    struct Look {
        View view;
        bool items, toSlider, slider, toItems, collect;
    };
    // Compares the view's own value and the five nodes together, so two views showing at once are
    // caught as well as a missing one.
    const auto expect = [this](const Look& look) {
        EXPECT_EQ(Panels().View(), look.view);
        EXPECT_EQ(Shown("itemPanel"), look.items);
        EXPECT_EQ(Shown("Button_back"), look.toSlider);
        EXPECT_EQ(Shown("aimSlider"), look.slider);
        EXPECT_EQ(Shown("Button_control"), look.toItems);
        EXPECT_EQ(Shown("Button_collect"), look.collect);
    };
    // The item view comes with the button that leads to the slider, and the slider with the button
    // that leads back. While balls fly neither pair is there, just the collect button.
    const Look items{View::Items, true, true, false, false, false};
    const Look aiming{View::Aiming, false, false, true, true, false};
    expect(items);
    ASSERT_TRUE(app.Click("Button_back"));
    Step();
    expect(aiming);
    ASSERT_TRUE(app.Click("Button_control"));
    Step();
    expect(items);
    ASSERT_TRUE(app.Click("Button_back"));
    Step();
    Game().StartShooting({540.0f, 1300.0f});
    // A single frame after the shot is enough for the change of view.
    app.Frames(1);
    expect({View::Shooting, false, false, false, false, true});
    for (int i = 0; i < 1200 && Game().mGameState != GameState::Aiming; ++i) app.Frames(1);
    // The shot was made from the slider view, yet the round ends on the items: the view before the
    // shot is not restored.
    expect(items);
}

TEST_F(PlayLoop, ScoreProgressAndStarsFollowTheBoardAndTheBarStaysFullPastTheTopScore) {
    BrickGame& game = Game();
    // The level's top score is what the progress is measured against, so zero would make the cases
    // below meaningless.
    ASSERT_GT(game.mLevelMaxScore, 0);
    const auto* score = SceneUtil::FindChildComponent<engine::Text>(&screen->GetNode(), "score");
    struct Case {
        int score, stars;
        float progress;
    };
    // Half the top score fills half the bar; the tolerance covers an odd top score, whose half is
    // rounded down. Three times the top score would be 3.0 and has to be held at 1.0.
    for (const Case c : {Case{game.mLevelMaxScore / 2, 1, 0.5f}, Case{game.mLevelMaxScore * 3, 3, 1.0f}}) {
        game.mCurrentLevelScore = c.score;
        game.mLevelStar = c.stars;
        // Writing the fields changes nothing on screen. The panels read them again when this event
        // arrives.
        EventDispatcher::TriggerEvent(GameEvent::OnScoreChangeEvent);
        EXPECT_NEAR(Panels().Progress(), c.progress, 0.01f) << c.score;
        EXPECT_EQ(score->text, std::to_string(c.score));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Shown(("star" + std::to_string(i)).c_str()), i < c.stars) << i;
    }
    // Classic counts rounds in the score's place, under ROUND, and has no progress bar.
    screen->StartGame(GameMode::Classic, 0);
    Step();
    const auto* caption = SceneUtil::FindChildComponent<engine::Text>(&screen->GetNode(), "scoreCaption");
    EXPECT_EQ(caption->text, "ROUND");
    EXPECT_FALSE(Shown("progress"));
    PlayARound();
    EXPECT_EQ(score->text, "1");
    // In Classic the label belongs to the round count, so a score event must leave the 1 as it is.
    Game().mCurrentLevelScore = 500;
    EventDispatcher::TriggerEvent(GameEvent::OnScoreChangeEvent);
    EXPECT_EQ(score->text, "1");
}

TEST_F(PlayLoop, TheHelpPausesTheFlightTurnsItsPagesAndResumesOnCloseAndOnTheBackKey) {
    // Both ways of closing run on the same board, which is why each pass plays its flight to the
    // end before the next one shoots.
    for (const bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "close");
        Game().StartShooting({540.0f, 1300.0f});
        // Two frames put the balls in flight, so that there is something to pause.
        app.Frames(2);
        // Despite its name, this button opens the help.
        ASSERT_TRUE(app.Click("Button_shop"));
        Step();
        ASSERT_TRUE(root.IsCurrentLayer("DescriptionDialog"));
        EXPECT_EQ(Game().mGameState, GameState::Pause);
        auto* help = dynamic_cast<DescriptionDialog*>(root.GetCurrentLayer());
        ASSERT_NE(help, nullptr);
        // The help opens on page 0 each time, also in the second pass after page 1 was left open.
        // The Obstacle tab leads to page 1.
        EXPECT_EQ(help->Page(), 0);
        EXPECT_TRUE(help->m_Pages[0]->ActiveSelf());
        ASSERT_TRUE(app.Click("Obstacle"));
        Step();
        EXPECT_EQ(help->Page(), 1);
        EXPECT_FALSE(help->m_Pages[0]->ActiveSelf());
        EXPECT_TRUE(help->m_TabHighlights[1]->ActiveSelf());
        if (byBackKey) {
            Back();
        } else {
            ASSERT_TRUE(app.Click("close"));
            Step();
        }
        EXPECT_TRUE(root.IsCurrentLayer(LayerDef::BRICK_GAME));
        EXPECT_EQ(Game().mGameState, GameState::Shootting) << "a board paused for the help plays on";
        // Plays the resumed flight out, so the next pass can start a new shot from an aiming
        // board.
        for (int i = 0; i < 1200 && Game().mGameState != GameState::Aiming; ++i) app.Frames(1);
    }
}

TEST_F(PlayLoop, AConfirmBoxWithoutACancelActionShowsOnlyItsSureButton) {
    for (const bool withCancel : {false, true}) {
        SCOPED_TRACE(withCancel ? "with cancel" : "sure only");
        int sure = 0;
        int cancel = 0;
        // An empty Action in place of the cancel action is what hides the cancel button. The
        // counters are captured by reference and live in this pass, which ends after its box has
        // closed.
        screen->ShowConfirmDialog(
            "Sure?", [&sure] { ++sure; },
            withCancel ? GameScreen::Action([&cancel] { ++cancel; }) : GameScreen::Action());
        Step();
        ASSERT_TRUE(root.IsCurrentLayer("ConfirmDialog"));
        auto* box = dynamic_cast<ConfirmDialog*>(root.GetCurrentLayer());
        EXPECT_EQ(box->m_CancelBtn->ActiveSelf(), withCancel);
        ASSERT_TRUE(app.Click(withCancel ? "cancel" : "sure"));
        Step();
        EXPECT_TRUE(root.IsCurrentLayer(LayerDef::BRICK_GAME));
        // Just the pressed button's action may run, and once; the other counter stays at 0.
        EXPECT_EQ(sure, withCancel ? 0 : 1);
        EXPECT_EQ(cancel, withCancel ? 1 : 0);
    }
}

TEST_F(PlayLoop, ABrokenTagBrickSendsAGiftFlyingToTheBarWhereItStays) {
    EXPECT_FALSE(Shown("tagGift"));
    // The event carries the place of the broken brick, from where the gift sets out. No brick has
    // to be broken for it.
    EventDispatcherOf<engine::Vec2>::TriggerEvent(GameEvent::OnAddTagGift, engine::Vec2{540.0f, 900.0f});
    engine::Node* front = SceneUtil::FindChild(&screen->GetNode(), "front");
    // The gift in flight is the one child of front, a node apart from the tagGift of the bar that
    // appears on arrival.
    ASSERT_EQ(front->ChildCount(), 1u);
    app.Frames(45);  // the delay and a little of the flight
    EXPECT_FALSE(Shown("tagGift"));
    // 105 frames after the event the gift has landed: the bar's node is on and the flying one
    // removed.
    app.Frames(60);
    EXPECT_TRUE(Shown("tagGift"));
    EXPECT_EQ(front->ChildCount(), 0u) << "the flying gift is gone once it arrived";
    // A new game hides it again.
    screen->Restart();
    Step();
    EXPECT_FALSE(Shown("tagGift"));
}

TEST_F(PlayLoop, TheScreenAnnouncesWhatIsObtainedInThePopupAboveEverything) {
    auto* popup = ObtainItemDialog::Find(root.Canvas());
    ASSERT_NE(popup, nullptr);
    int closed = 0;
    screen->ShowObtainItemDialog(
        "gems", 50, [&closed] { ++closed; }, 0.0f);
    // The popup is already showing, so the laser is queued behind the gems and its action is
    // dropped. Had it been kept, closed would end at 10 or 11.
    screen->ShowObtainItemDialog(
        "item_laser", 1, [&closed] { closed += 10; }, 0.0f);
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_EQ(popup->IconSprite(), "BrickGame/UIres/gems");
    // Moves on directly, as a tap would. The second call finds the queue empty and closes the
    // popup.
    popup->ShowNext();
    EXPECT_EQ(popup->IconSprite(), "BrickGame/UIres/item_laser");
    popup->ShowNext();
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_EQ(closed, 1) << "the first showing's close action, once";
}

TEST_F(PlayLoop, TheItemBarOffersTheFiveItemsInLevelOrderAndFollowsTheInventory) {
    std::vector<int> ids;
    for (const ActiveItem* item : Panels().m_ActiveItems) ids.push_back(item->m_ItemId);
    EXPECT_EQ(ids, (std::vector<int>{104, 103, 102, 101, 105}));
    // The first entry of the bar, so item 104, the one the calls below add and remove.
    const ActiveItem& rowBomb = *Panels().m_ActiveItems.front();
    EXPECT_TRUE(rowBomb.isLock) << "level 1 of a new player: locked until level 14";
    EXPECT_TRUE(Shown("lock"));
    // The starting stock is read and not assumed, so the expected label is relative to it.
    const int held = ItemManager::Instance().GetItemCount(104);
    ItemManager::Instance().AddItem(104, 2, false);
    // The label follows the added items without an event from the test. With some in stock the
    // count takes the place of the gem icon.
    EXPECT_EQ(rowBomb.m_JewelCount->text, "x" + std::to_string(held + 2));
    EXPECT_FALSE(rowBomb.m_JewelIcon->ActiveSelf());
    // Asks for three more than the held + 2 in stock, so none remain. The event then makes the bar
    // read the stock again.
    ItemManager::Instance().RemoveItem(104, held + 5);
    EventDispatcher::TriggerEvent(GameEvent::OnActiveItemChange);
    EXPECT_TRUE(rowBomb.m_JewelIcon->ActiveSelf()) << "none held: the price again";
}

}  // namespace
}  // namespace rebound
