#include "screens/GameScreen.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "board/BoardHud.h"
#include "board/BoardScene.h"
#include "board/BoardStatistics.h"
#include "board/BrickGame.h"
#include "board/effects/CollideEffectManager.h"
#include "content/NewLevelConfig.h"
#include "engine/core/Node.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/resources/ResourceStore.h"
#include "screens/ClassicRoundReward.h"
#include "screens/GameOverDialog.h"
#include "screens/PauseDialog.h"
#include "screens/PreviewDialog.h"
#include "screens/ScreenParts.h"
#include "screens/ScreenStyle.h"
#include "screens/shop/RecommendPanel.h"
#include "screens/shop/ShopDialog.h"
#include "ui/EventDispatcher.h"
#include "ui/GameEvent.h"
#include "ui/Layout.h"
#include "ui/layers/LayerDef.h"
#include "ui/layers/LayerManager.h"

namespace rebound {
namespace {

// The board's lower-left corner on the canvas, centred in its height.
constexpr engine::Vec2 BOARD_ORIGIN{0.0f, 276.0f};
constexpr float BOTTOM_Y = 120.0f;
constexpr float SLIDER_WIDTH = 660.0f;
constexpr float PROGRESS_WIDTH = 420.0f;

void SetNumber(engine::Text& label, int value) {
    label.text.clear();
    fmt::format_to(std::back_inserter(label.text), "{}", value);
}

}  // namespace

GameScreen& GameScreen::Build(engine::Node& parent, engine::PhysicsWorld& world) {
    engine::Node& root = Layout::Fill(parent, std::string(LayerDef::BRICK_GAME));
    root.SetActive(false);
    auto& screen = root.AddComponent<GameScreen>();
    ScreenParts::Backdrop(root, ScreenStyle::BACKGROUND);
    // The board and its HUD are laid out in canvas coordinates: a frame with its origin at the canvas's.
    engine::Node& stage = Layout::Frame(root, "stage", engine::Canvas::REFERENCE_SIZE);
    stage.Transform().SetAnchoredPosition({});
    screen.mBoard = std::make_unique<BoardScene>(stage, world, BOARD_ORIGIN);
    CollideEffectManager::Instance().Init(screen.Game());
    NewLevelConfig::InstallTagRule(screen.Game());
    screen.Game().isCurrentLayer = [&screen] {
        return screen.layerManager && screen.layerManager->IsCurrentLayer(LayerDef::BRICK_GAME);
    };
    BoardHud& hud = *screen.mBoard->BoardNode().GetComponent<BoardHud>();
    hud.AddAimingSlider(stage, {540.0f, BOTTOM_Y}, SLIDER_WIDTH);
    hud.AddCollectButton(stage, {540.0f, BOTTOM_Y});
    screen.BuildTopBar(stage);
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

void GameScreen::BuildTopBar(engine::Node& stage) {
    const float y = ScreenStyle::TOP_BAR_Y;
    Layout::Place(stage, "topBar", {540.0f, y}, {1040.0f, 220.0f})
        .AddComponent<engine::Image>(ScreenStyle::PANEL, engine::ImageShape::RoundedRect, 28.0f);
    mLevelCaption =
        &Layout::Label(stage, "levelCaption", {190.0f, y + 44.0f}, "LEVEL", {28, ScreenStyle::CAPTION});
    mLevelText = &Layout::Label(stage, "level", {190.0f, y - 14.0f}, "", {48, ScreenStyle::VALUE, true});
    mScoreCaption =
        &Layout::Label(stage, "scoreCaption", {540.0f, y + 58.0f}, "SCORE", {28, ScreenStyle::CAPTION});
    mScore = &Layout::Label(stage, "score", {540.0f, y - 14.0f}, "0", {76, ScreenStyle::VALUE, true});
    // The level's progress towards its top score, and the stars earned so far under the level number.
    mProgress = &Layout::Place(stage, "progress", {540.0f, y - 84.0f}, {PROGRESS_WIDTH, 16.0f});
    mProgress->AddComponent<engine::Image>(ScreenStyle::BACKGROUND, engine::ImageShape::RoundedRect, 8.0f);
    mProgressFill = &Layout::Centered(*mProgress, "fill", {0.0f, 16.0f});
    mProgressFill->AddComponent<engine::Image>(ScreenStyle::WIN, engine::ImageShape::RoundedRect, 8.0f);
    engine::Node& stars = Layout::Place(stage, "stars", {190.0f, y - 72.0f}, {150.0f, 40.0f});
    for (int i = 0; i < 3; ++i) {
        const engine::Vec2 at{(static_cast<float>(i) - 1.0f) * 46.0f, 0.0f};
        ScreenParts::Star(stars, "slot" + std::to_string(i), 40.0f, at, ScreenStyle::BACKGROUND);
        mStars[static_cast<std::size_t>(i)] =
            &ScreenParts::Star(stars, "star" + std::to_string(i), 40.0f, at, ScreenStyle::WIN);
    }
    ScreenParts::Button(stage, "Button_pause", {900.0f, y}, {200.0f, 110.0f}, "PAUSE",
                        ScreenStyle::BUTTON_QUIET);
}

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
    StartGame(static_cast<GameMode>(msg.arg2), msg.arg1);
    return true;
}

void GameScreen::StartGame(GameMode mode, int level) {
    mMode = mode;
    mLevel = level;
    if (mode == GameMode::Normal) {
        mLevelCaption->text = "LEVEL";
        SetNumber(*mLevelText, level);
    } else {
        mLevelCaption->text = "MODE";
        mLevelText->text = mode == GameMode::Classic ? "CLASSIC" : "ONE SHOT";
    }
    mScoreCaption->text = mode == GameMode::Classic ? "ROUND" : "SCORE";
    if (mode != GameMode::Normal) {
        // The endless modes generate their board; they have no level and no preview.
        Game().StartGame(mode, std::string());
        Game().ReallyStart();
        return;
    }
    Game().StartGame(mode, level);
    PreviewDialog* preview =
        Dialog::Show<PreviewDialog>(engine::ResourceStore::FindTemplate(PreviewDialog::TEMPLATE));
    if (!preview) {
        // Nothing may keep a level from starting: without its preview it starts at once.
        Game().ReallyStart();
        return;
    }
    preview->screen = this;
    preview->Fill(level);
}

void GameScreen::Restart() {
    const char* endless = mMode == GameMode::Classic ? "-1" : "0";
    BoardStatistics::Upload103Statistics("bricks_game_replay", "1", "",
                                         mMode == GameMode::Normal ? std::to_string(mLevel) : endless);
    StartGame(mMode, mLevel);
}

void GameScreen::OnPause() {
    Game().Pause();
    if (auto* pause = Dialog::Show<PauseDialog>(engine::ResourceStore::FindTemplate(PauseDialog::TEMPLATE)))
        pause->screen = this;
}

void GameScreen::ShowShop(int tab, bool shopBtn) {
    BoardStatistics::Upload103Statistics("bricks_shop_enter", "", shopBtn ? "3" : "4", "");
    ShopDialog::Open(tab, *this);
}

void GameScreen::OnShow() {
    Game().ReplayPendingResult();
}

void GameScreen::OnTranslucentShow() {
    Game().ReplayPendingResult();
}

void GameScreen::OnGameWin() {
    Game().gameOverPending = false;
    Game().gameWinPending = false;
    layerManager->PushLayer(LayerDef::SETTLE_PANEL, false);
}

void GameScreen::OnGameOver() {
    Game().gameOverPending = false;
    Game().gameWinPending = false;
    if (auto* dialog =
            Dialog::Show<GameOverDialog>(engine::ResourceStore::FindTemplate(GameOverDialog::TEMPLATE)))
        dialog->screen = this;
    if (recommendPanel) recommendPanel->ShowPanel(RecommendPanel::ReviveList());
}

void GameScreen::OnRoundEnd() {
    if (Game().mGameMode == GameMode::Classic) ClassicRoundReward::OnRoundEnd();
}

void GameScreen::OnClick(engine::Node& go) {
    if (!CanClick()) return;
    if (go.Name() == "Button_pause") OnPause();
}

void GameScreen::OnKey(char key) {
    if (!CanClick()) return;
    if (key == 'c') Game().CollectBalls();
    if (key == 'r') Restart();
}

void GameScreen::Update() {
    const BrickGame& game = Game();
    const int shown = game.mGameMode == GameMode::Classic ? game.GetRound() : game.mCurrentLevelScore;
    if (shown != mShownScore) {
        mShownScore = shown;
        SetNumber(*mScore, mShownScore);
        const float ratio = game.mLevelMaxScore > 0
                                ? std::min(1.0f, static_cast<float>(game.mCurrentLevelScore) /
                                                     static_cast<float>(game.mLevelMaxScore))
                                : 0.0f;
        mProgressFill->Transform().sizeDelta.x = PROGRESS_WIDTH * ratio;
        mProgressFill->Transform().localPosition.x = -PROGRESS_WIDTH * (1.0f - ratio) * 0.5f;
    }
    const int stars = game.mGameMode == GameMode::Normal ? game.mLevelStar : 0;
    if (stars != mShownStars) {
        mShownStars = stars;
        for (int i = 0; i < 3; ++i) mStars[static_cast<std::size_t>(i)]->SetActive(i < stars);
    }
    engine::Node& starRow = *mStars[0]->Parent();
    const bool normal = game.mGameMode == GameMode::Normal;
    if (starRow.ActiveSelf() != normal) starRow.SetActive(normal);
    if (mProgress->ActiveSelf() != normal) mProgress->SetActive(normal);
}

}  // namespace rebound
