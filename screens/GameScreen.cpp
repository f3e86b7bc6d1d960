/*
 * Puts the game screen together and steers games through it. Build creates the board, bars, panels
 * and event listeners; a START_LEVEL message then reaches StartGame, which begins an endless mode
 * directly and a normal level by way of its preview. Win, game-over and round-end events come back
 * through the dispatcher and open the settle panel or the game-over box, or count towards the
 * Classic reward. Game() reaches into mBoard, so the board has to exist before nearly everything
 * else here.
 */
#include "screens/GameScreen.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "board/BoardScene.h"
#include "board/BoardStatistics.h"
#include "board/BrickGame.h"
#include "board/effects/CollideEffectManager.h"
#include "content/NewLevelConfig.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/resources/ResourceStore.h"
#include "screens/ActiveItem.h"
#include "screens/ClassicRoundReward.h"
#include "screens/ConfirmDialog.h"
#include "screens/GameOverDialog.h"
#include "screens/ObtainItemDialog.h"
#include "screens/PauseDialog.h"
#include "screens/PreviewDialog.h"
#include "screens/ScreenParts.h"
#include "screens/ScreenStyle.h"
#include "screens/game/BrickGamePanels.h"
#include "screens/game/DescriptionDialog.h"
#include "screens/game/GameBottomBar.h"
#include "screens/game/GameTopBar.h"
#include "screens/guide/InspiringTipController.h"
#include "screens/guide/PropGuide.h"
#include "screens/shop/RecommendPanel.h"
#include "screens/shop/ShopDialog.h"
#include "ui/EventDispatcher.h"
#include "ui/GameEvent.h"
#include "ui/Layout.h"
#include "ui/SceneUtil.h"
#include "ui/animation/UIAnimationManager.h"
#include "ui/layers/LayerDef.h"
#include "ui/layers/LayerManager.h"

namespace rebound {
namespace {

// The board's lower-left corner on the canvas, centred in its height.
constexpr engine::Vec2 BOARD_ORIGIN{0.0f, 276.0f};

// Clears and refills the label's own string, so its storage can be reused instead of building a
// new string for each number.
void SetNumber(engine::Text& label, int value) {
    label.text.clear();
    fmt::format_to(std::back_inserter(label.text), "{}", value);
}

}  // namespace

// The lambdas and listeners set up here hold the screen's address, so the component must stay
// where it is for as long as they can be called. The destructor removes the listeners.
GameScreen& GameScreen::Build(engine::Node& parent, engine::PhysicsWorld& world) {
    engine::Node& root = Layout::Fill(parent, std::string(LayerDef::BRICK_GAME));
    root.SetActive(false);
    auto& screen = root.AddComponent<GameScreen>();
    ScreenParts::Backdrop(root, ScreenStyle::BACKGROUND);
    // The board and its HUD are laid out in canvas coordinates: a frame with its origin at the canvas's.
    engine::Node& stage = Layout::Frame(root, "stage", engine::Canvas::REFERENCE_SIZE);
    stage.Transform().SetAnchoredPosition({});
    // Must come before the steps below, which call screen.Game() and so dereference mBoard.
    screen.mBoard = std::make_unique<BoardScene>(stage, world, BOARD_ORIGIN);
    CollideEffectManager::Instance().Init(screen.Game());
    NewLevelConfig::InstallTagRule(screen.Game());
    // Looks at layerManager when called, not now, because Build does not set it. Until it is set
    // the answer is false.
    screen.Game().isCurrentLayer = [&screen] {
        return screen.layerManager && screen.layerManager->IsCurrentLayer(LayerDef::BRICK_GAME);
    };
    // The panels draw over the board's walls: the bars at the top and at the bottom, then what flies.
    auto& panels = root.AddComponent<BrickGamePanels>();
    panels.m_BrickGame = &screen.Game();
    screen.mPanels = &panels;
    GameTopBar top = GameTopBar::Build(stage, panels);
    screen.mLevelCaption = top.levelCaption;
    screen.mLevelText = top.level;
    screen.mFlyingGift = std::move(top.flyingGift);
    screen.mTopBar = top.group;
    screen.mBottomBar = &GameBottomBar::Build(stage, screen.Game(), panels);
    panels.m_FrontContainer = &Layout::Frame(stage, "front", engine::Canvas::REFERENCE_SIZE);
    // The message an item passes is ignored, since ShowGemShortage uses the same NOT_ENOUGH_GEMS
    // text itself.
    for (ActiveItem* item : panels.m_ActiveItems)
        item->showConfirmDialog = [&screen](std::string_view) { screen.ShowGemShortage(); };
    InspiringTipController::Build(stage, screen.Game());
    PropGuide::Attach(root, screen.Game());
    EventDispatcher::AddEventListener(GameEvent::OnGameWinEvent,
                                      EventDispatcher::Func::Of<&GameScreen::OnGameWin>(&screen));
    EventDispatcher::AddEventListener(GameEvent::OnGameOverEvent,
                                      EventDispatcher::Func::Of<&GameScreen::OnGameOver>(&screen));
    EventDispatcher::AddEventListener(GameEvent::OnRoundEndEvent,
                                      EventDispatcher::Func::Of<&GameScreen::OnRoundEnd>(&screen));
    return screen;
}

BrickGame& GameScreen::Game() const {
    return mBoard->Game();
}

// Each removal names the same method and object as its registration in Build. A listener left
// behind would call into a destroyed screen.
GameScreen::~GameScreen() {
    EventDispatcher::RemoveEventListener(GameEvent::OnGameWinEvent,
                                         EventDispatcher::Func::Of<&GameScreen::OnGameWin>(this));
    EventDispatcher::RemoveEventListener(GameEvent::OnGameOverEvent,
                                         EventDispatcher::Func::Of<&GameScreen::OnGameOver>(this));
    EventDispatcher::RemoveEventListener(GameEvent::OnRoundEndEvent,
                                         EventDispatcher::Func::Of<&GameScreen::OnRoundEnd>(this));
}

bool GameScreen::HandleMessage(const Message& msg) {
    if (msg.what != START_LEVEL) return false;
    // arg1 carries the level and arg2 the mode as a number. The cast does not check it, so the
    // sender must pass a GameMode value.
    StartGame(static_cast<GameMode>(msg.arg2), msg.arg1);
    return true;
}

void GameScreen::StartGame(GameMode mode, int level) {
    // Remembered so that Restart can repeat the same game.
    mMode = mode;
    mLevel = level;
    if (mode == GameMode::Normal) {
        mLevelCaption->text = "LEVEL";
        SetNumber(*mLevelText, level);
    } else {
        mLevelCaption->text = "MODE";
        // Every mode other than Normal and Classic reads "ONE SHOT".
        mLevelText->text = mode == GameMode::Classic ? "CLASSIC" : "ONE SHOT";
    }
    if (mode != GameMode::Normal) {
        // The endless modes generate their board; they have no level and no preview.
        Game().StartGame(mode, std::string());
        Game().ReallyStart();
        return;
    }
    // ReallyStart is not called here for a normal level: ShowPreviewDialog calls it when no
    // preview can be opened, and otherwise the start is left to the preview.
    Game().StartGame(mode, level);
    ShowPreviewDialog(level);
}

void GameScreen::ShowPreviewDialog(int levelId) {
    PreviewDialog* preview =
        Dialog::Show<PreviewDialog>(engine::ResourceStore::FindTemplate(PreviewDialog::TEMPLATE));
    if (!preview) {
        // Nothing may keep a level from starting: without its preview it starts at once.
        Game().ReallyStart();
        return;
    }
    preview->screen = this;
    preview->Fill(levelId);
}

void GameScreen::ShowConfirmDialog(std::string msg, Action onSure, Action onCancel) {
    ConfirmDialog::ShowConfirm(std::move(msg), std::move(onSure), std::move(onCancel));
}

void GameScreen::ShowGemShortage() {
    // The cancel action is an empty lambda rather than left out, because ShowConfirm hides the
    // cancel button when it is given none.
    ShowConfirmDialog(
        std::string(ActiveItem::NOT_ENOUGH_GEMS), [this] { ShowShop(1, false); }, [] {});
}

void GameScreen::ShowDescriptionDialog() {
    BoardStatistics::Upload103Statistics("bricks_game_help", "", "", "");
    Game().Pause();
    if (auto* help =
            Dialog::Show<DescriptionDialog>(engine::ResourceStore::FindTemplate(DescriptionDialog::TEMPLATE)))
        help->brickGame = &Game();
}

void GameScreen::ShowObtainItemDialog(std::string icon, int num, Action onClose, float closeDelay) {
    engine::Log::Info(">>>Show GetSomething");
    // The popup is searched for among the layers instead of being made from a template, so it has
    // to be there already. When it is not found, onClose is not run.
    auto* popup = layerManager ? ObtainItemDialog::Find(*layerManager->m_Container) : nullptr;
    if (!popup) {
        engine::Log::Warning("GameScreen has no obtained-item popup for {}", icon);
        return;
    }
    popup->SetItems(std::move(icon), num);
    popup->ShowDialog(std::move(onClose), closeDelay);
}

void GameScreen::Restart() {
    // The same level codes as ActiveItem::StatisticsLevel: -1 for Classic, 0 for one shot, and the
    // level number in Normal mode.
    const char* endless = mMode == GameMode::Classic ? "-1" : "0";
    BoardStatistics::Upload103Statistics("bricks_game_replay", "1", "",
                                         mMode == GameMode::Normal ? std::to_string(mLevel) : endless);
    // Takes the full path again, so a normal level shows its preview once more.
    StartGame(mMode, mLevel);
}

void GameScreen::OnPause() {
    Game().Pause();
    if (auto* pause = Dialog::Show<PauseDialog>(engine::ResourceStore::FindTemplate(PauseDialog::TEMPLATE)))
        pause->screen = this;
}

void GameScreen::ShowShop(int tab, bool shopBtn) {
    // "3" marks a visit through the shop button and "4" any other way in, such as the gem shortage
    // box.
    BoardStatistics::Upload103Statistics("bricks_shop_enter", "", shopBtn ? "3" : "4", "");
    ShopDialog::Open(tab, *this);
}

void GameScreen::OnShow() {
    // Screens change without a transition; the bars come in from the edges instead.
    UIAnimationManager::Instance().StartAnimation("bar_drop_in", *mTopBar);
    UIAnimationManager::Instance().StartAnimation("bar_rise_in", *mBottomBar);
    Game().ReplayPendingResult();
}

// Asks for a pending result as OnShow does, but leaves the bars where they are.
void GameScreen::OnTranslucentShow() {
    Game().ReplayPendingResult();
}

void GameScreen::OnGameWin() {
    // Both flags are cleared whichever result arrived, so a later ReplayPendingResult finds
    // neither still set.
    Game().gameOverPending = false;
    Game().gameWinPending = false;
    // Used without a null check, so layerManager must be set before a game can be won.
    layerManager->PushLayer(LayerDef::SETTLE_PANEL, false);
}

void GameScreen::OnGameOver() {
    Game().gameOverPending = false;
    Game().gameWinPending = false;
    if (auto* dialog =
            Dialog::Show<GameOverDialog>(engine::ResourceStore::FindTemplate(GameOverDialog::TEMPLATE)))
        dialog->screen = this;
    // The panel is optional, and GameOverDialog hides it again on the first click it accepts.
    if (recommendPanel) recommendPanel->ShowPanel(RecommendPanel::ReviveList());
}

void GameScreen::OnRoundEnd() {
    // The returned gems can be ignored because the reward has already added them to the stored
    // total.
    if (Game().mGameMode == GameMode::Classic) ClassicRoundReward::OnRoundEnd();
}

void GameScreen::OnClick(engine::Node& go) {
    if (!CanClick()) return;
    const std::string& name = go.Name();
    if (name == "Button_collect") Game().CollectBalls();
    // Despite its name this button opens the help dialog, not the shop.
    if (name == "Button_shop") ShowDescriptionDialog();
    if (name == "Button_pause") OnPause();
    // The panels receive each accepted click, including those already handled above.
    mPanels->OnClick(go);
}

// Keyboard shortcuts under the same CanClick guard as the buttons: 'c' does what Button_collect
// does, and 'r' restarts the current mode and level without asking.
void GameScreen::OnKey(char key) {
    if (!CanClick()) return;
    if (key == 'c') Game().CollectBalls();
    if (key == 'r') Restart();
}

}  // namespace rebound
