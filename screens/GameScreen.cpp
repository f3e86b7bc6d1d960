#include "screens/GameScreen.h"

#include <fmt/format.h>

#include <iterator>

#include "board/BoardHud.h"
#include "board/BoardScene.h"
#include "board/BrickGame.h"
#include "board/effects/CollideEffectManager.h"
#include "content/NewLevelConfig.h"
#include "engine/core/Node.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "screens/ScreenParts.h"
#include "screens/ScreenStyle.h"
#include "ui/Layout.h"
#include "ui/layers/LayerDef.h"
#include "ui/layers/LayerManager.h"

namespace rebound {
namespace {

// The board's lower-left corner on the canvas, centred in its height.
constexpr engine::Vec2 BOARD_ORIGIN{0.0f, 276.0f};
constexpr float BOTTOM_Y = 120.0f;
constexpr float SLIDER_WIDTH = 660.0f;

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
    screen.BuildResultBanner(stage);
    return screen;
}

GameScreen::~GameScreen() = default;

BrickGame& GameScreen::Game() const {
    return mBoard->Game();
}

void GameScreen::BuildTopBar(engine::Node& stage) {
    const float y = ScreenStyle::TOP_BAR_Y;
    Layout::Place(stage, "topBar", {540.0f, y}, {1040.0f, 220.0f})
        .AddComponent<engine::Image>(ScreenStyle::PANEL, engine::ImageShape::RoundedRect, 28.0f);
    Layout::Label(stage, "levelCaption", {190.0f, y + 44.0f}, "LEVEL", {28, ScreenStyle::CAPTION});
    mLevelText = &Layout::Label(stage, "level", {190.0f, y - 14.0f}, "", {48, ScreenStyle::VALUE, true});
    Layout::Label(stage, "scoreCaption", {540.0f, y + 58.0f}, "SCORE", {28, ScreenStyle::CAPTION});
    mScore = &Layout::Label(stage, "score", {540.0f, y - 14.0f}, "0", {76, ScreenStyle::VALUE, true});
    ScreenParts::Button(stage, "Button_home", {900.0f, y}, {200.0f, 110.0f}, "HOME",
                        ScreenStyle::BUTTON_QUIET);
}

void GameScreen::BuildResultBanner(engine::Node& stage) {
    const BrickGame& game = Game();
    const engine::Vec2 size{static_cast<float>(game.m_Width), static_cast<float>(game.m_Height)};
    const engine::Vec2 center = BOARD_ORIGIN + size * 0.5f;
    mBanner = &Layout::Place(stage, "result", center, size);
    mBanner->AddComponent<engine::Image>(ScreenStyle::VEIL);
    mResult =
        &Layout::Label(*mBanner, "line", center + engine::Vec2{0.0f, 120.0f}, "", {84, {}, true, 1000.0f});
    ScreenParts::Button(*mBanner, "Button_restart", center - engine::Vec2{0.0f, 60.0f}, {460.0f, 130.0f},
                        "PLAY AGAIN", ScreenStyle::BUTTON);
    mBanner->SetActive(false);
}

bool GameScreen::HandleMessage(const Message& msg) {
    if (msg.what != START_LEVEL) return false;
    StartLevel(msg.arg1);
    return true;
}

void GameScreen::StartLevel(int level) {
    mLevel = level;
    SetNumber(*mLevelText, level);
    Game().StartGame(GameMode::Normal, level);
    Game().ReallyStart();
}

void GameScreen::OnClick(engine::Node& go) {
    if (!CanClick()) return;
    if (go.Name() == "Button_home") {
        layerManager->PopLayer(false);
    } else if (go.Name() == "Button_restart") {
        StartLevel(mLevel);
    }
}

void GameScreen::OnKey(char key) {
    if (!CanClick()) return;
    if (key == 'c') Game().CollectBalls();
    if (key == 'r') StartLevel(mLevel);
}

void GameScreen::Update() {
    const BrickGame& game = Game();
    if (game.mCurrentLevelScore != mShownScore) {
        mShownScore = game.mCurrentLevelScore;
        SetNumber(*mScore, mShownScore);
    }
    const bool won = game.mGameState == GameState::Completed;
    const bool lost = game.mGameState == GameState::GameOver;
    if (mBanner->ActiveSelf() != (won || lost)) mBanner->SetActive(won || lost);
    if (!won && !lost) return;
    const char* line = won ? "You win!" : "Game over";
    if (mResult->text != line) mResult->text = line;
    mResult->color = won ? ScreenStyle::WIN : ScreenStyle::LOSS;
}

}  // namespace rebound
