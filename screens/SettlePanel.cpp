#include "screens/SettlePanel.h"

#include <algorithm>
#include <string>

#include "board/BoardStatistics.h"
#include "board/BrickGame.h"
#include "content/LevelData.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "screens/ConfirmDialog.h"
#include "screens/GameScreen.h"
#include "screens/ScreenParts.h"
#include "screens/ScreenStyle.h"
#include "screens/gift/LevelGiftStep.h"
#include "screens/settings/StarDialogController.h"
#include "services/GameData.h"
#include "ui/Layout.h"
#include "ui/SoundManager.h"
#include "ui/layers/LayerDef.h"
#include "ui/layers/LayerManager.h"

namespace rebound {
namespace {

constexpr float STAR_SIZE = 200.0f;
constexpr float BAR_WIDTH = 640.0f;
constexpr engine::Color STAR_EMPTY{46, 52, 78, 255};

void PlaySound(std::string_view name) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(name);
}

}  // namespace

SettlePanel& SettlePanel::Build(engine::Node& parent, GameScreen& game) {
    engine::Node& root = Layout::Fill(parent, std::string(LayerDef::SETTLE_PANEL));
    root.SetActive(false);
    auto& screen = root.AddComponent<SettlePanel>();
    screen.mGame = &game;
    ScreenParts::Backdrop(root, ScreenStyle::BACKGROUND);
    Layout::Place(root, "card", {540.0f, 1000.0f}, {960.0f, 1240.0f})
        .AddComponent<engine::Image>(ScreenStyle::PANEL, engine::ImageShape::RoundedRect, 48.0f);
    screen.mTitle =
        &Layout::Label(root, "title", {540.0f, 1480.0f}, "", {96, ScreenStyle::VALUE, true, 900.0f});
    screen.mSubtitle =
        &Layout::Label(root, "subtitle", {540.0f, 1360.0f}, "", {52, ScreenStyle::CAPTION, true, 900.0f});
    screen.mStarRow = &Layout::Place(root, "stars", {540.0f, 1110.0f}, {900.0f, STAR_SIZE});
    for (int i = 0; i < 3; ++i) {
        const engine::Vec2 at{(static_cast<float>(i) - 1.0f) * (STAR_SIZE + 60.0f), i == 1 ? 40.0f : 0.0f};
        ScreenParts::Star(*screen.mStarRow, "slot" + std::to_string(i), STAR_SIZE, at, STAR_EMPTY);
        screen.mStars[static_cast<std::size_t>(i)] =
            &ScreenParts::Star(*screen.mStarRow, "star" + std::to_string(i), STAR_SIZE, at, ScreenStyle::WIN);
    }
    screen.mBar = &Layout::Place(root, "starBar", {540.0f, 960.0f}, {BAR_WIDTH, 28.0f});
    screen.mBar->AddComponent<engine::Image>(ScreenStyle::BACKGROUND, engine::ImageShape::RoundedRect, 14.0f);
    screen.mBarFill = &Layout::Centered(*screen.mBar, "fill", {0.0f, 28.0f});
    screen.mBarFill->AddComponent<engine::Image>(ScreenStyle::WIN, engine::ImageShape::RoundedRect, 14.0f);
    for (int i = 0; i < 3; ++i) {
        screen.mMilestones[static_cast<std::size_t>(i)] =
            &ScreenParts::TextAt(*screen.mBar, "milestone" + std::to_string(i),
                                 {(static_cast<float>(i) - 1.0f) * BAR_WIDTH * 0.5f, -44.0f}, {160.0f, 50.0f},
                                 "", 34, ScreenStyle::CAPTION, true);
    }
    screen.mScore =
        &Layout::Label(root, "score", {540.0f, 1110.0f}, "", {120, ScreenStyle::VALUE, true, 900.0f});
    ScreenParts::GemIcon(root, "gemIcon", {430.0f, 830.0f}, 80.0f);
    screen.mGems = &Layout::Label(root, "gems", {580.0f, 830.0f}, "", {56, ScreenStyle::VALUE, true, 240.0f});
    screen.mNext = &ScreenParts::Button(root, "next", {540.0f, 680.0f}, {620.0f, 150.0f}, "NEXT LEVEL",
                                        ScreenStyle::BUTTON);
    ScreenParts::Button(root, "home", {320.0f, 500.0f}, {380.0f, 130.0f}, "HOME", ScreenStyle::BUTTON_QUIET);
    ScreenParts::Button(root, "retry", {760.0f, 500.0f}, {380.0f, 130.0f}, "RETRY",
                        ScreenStyle::BUTTON_QUIET);
    screen.mGiftStep = &LevelGiftStep::Attach(
        screen, [&screen] { screen.mGems->text = std::to_string(GameData::GetInstance().GetGems()); });
    return screen;
}

void SettlePanel::OnShow() {
    mGiftStep->Reset();
    buttonPress = false;
    mGems->text = std::to_string(GameData::GetInstance().GetGems());
    if (mGame->Game().mGameMode == GameMode::Normal) {
        FillLevelView();
    } else {
        FillOtherView();
    }
}

void SettlePanel::OnTranslucentShow() {
    buttonPress = false;
}

void SettlePanel::FillLevelView() {
    const BrickGame& game = mGame->Game();
    const bool won = game.mGameState == GameState::Completed;
    mTitle->text = "LEVEL " + std::to_string(game.mCurrentLevelId);
    mSubtitle->text = won ? "COMPLETE!" : "FAILED";
    mSubtitle->color = won ? ScreenStyle::WIN : ScreenStyle::LOSS;
    mStarRow->SetActive(true);
    mScore->GetNode().SetActive(false);
    for (engine::Node* star : mStars) star->SetActive(false);
    mStarsToShow = won ? game.mLevelStar : 0;
    mStarClock = 0.0f;
    mNext->SetActive(won);
    // The bar towards the next star reward: where the record stood before this game, moving to where it
    // stands now once the stars are in.
    mBar->SetActive(won);
    mPlayProgressAnimation = false;
    if (won) {
        const int total = mGame->Game().mPassLevelData.TotalStars();
        const int inCycle = total % STAR_CYCLE;
        const int base = total / STAR_CYCLE * STAR_CYCLE;
        mProgressStart =
            std::clamp(static_cast<float>(inCycle - game.mLevelAddStar) / STAR_CYCLE, 0.0f, 1.0f);
        mProgressEnd = static_cast<float>(inCycle) / STAR_CYCLE;
        mPlayProgressAnimation = game.mLevelAddStar > 0;
        mProgressClock = 0.0f;
        SetBar(mProgressStart);
        for (int i = 0; i < 3; ++i)
            mMilestones[static_cast<std::size_t>(i)]->text = std::to_string(base + i * STAR_CYCLE / 2);
    }
    const std::string level = std::to_string(game.mCurrentLevelId);
    if (won) {
        if (game.HasGetTagBonus) mGiftStep->Run();
        StarDialogController::PromptAfterWin(*this, [this] { return mGame->Game().starToGems > 0; });
        PlaySound("game_win");
        BoardStatistics::Upload103Statistics("bricks_game_win", std::to_string(game.mLevelStar), "", level);
    } else {
        PlaySound("game_fail");
        BoardStatistics::Upload103Statistics("bricks_game_fail", std::to_string(game.mCurrentLevelScore), "",
                                             level);
    }
}

void SettlePanel::FillOtherView() {
    const BrickGame& game = mGame->Game();
    const bool classic = game.mGameMode == GameMode::Classic;
    mTitle->text = classic ? "CLASSIC" : "ONE SHOT";
    mSubtitle->text = classic ? "ROUND" : "YOUR SCORE";
    mSubtitle->color = ScreenStyle::CAPTION;
    mStarRow->SetActive(false);
    mBar->SetActive(false);
    mPlayProgressAnimation = false;
    mStarsToShow = 0;
    mScore->GetNode().SetActive(true);
    mScore->text = std::to_string(classic ? game.GetRound() : game.mCurrentLevelScore);
    mNext->SetActive(false);
    PlaySound("game_win");
    BoardStatistics::Upload103Statistics("bricks_game_fail",
                                         std::to_string(classic ? game.GetRound() : game.mCurrentLevelScore),
                                         "", classic ? "-1" : "0");
}

void SettlePanel::SetBar(float value) {
    mProgress = value;
    mBarFill->Transform().sizeDelta.x = BAR_WIDTH * value;
    mBarFill->Transform().localPosition.x = -BAR_WIDTH * (1.0f - value) * 0.5f;
}

void SettlePanel::Update() {
    if (mPlayProgressAnimation) {
        mProgressClock += engine::Time::DeltaTime();
        if (mProgressClock >= PROGRESS_DELAY) {
            if (mProgress == mProgressStart) PlaySound("game_start");
            const float value =
                std::min(mProgressEnd, mProgress + PROGRESS_SPEED * engine::Time::DeltaTime());
            SetBar(value);
            mPlayProgressAnimation = value < mProgressEnd;
        }
    }
    if (mStarsToShow <= 0) return;
    mStarClock += engine::Time::DeltaTime();
    // The earned stars come in one by one after a pause, each with its own note.
    for (int i = 0; i < mStarsToShow; ++i) {
        engine::Node& star = *mStars[static_cast<std::size_t>(i)];
        if (star.ActiveSelf() || mStarClock < FIRST_STAR_DELAY + STAR_INTERVAL * static_cast<float>(i))
            continue;
        star.SetActive(true);
        PlaySound("star_" + std::to_string(i + 1));
    }
}

void SettlePanel::OnClick(engine::Node& go) {
    if (!CanClick() || buttonPress) return;
    buttonPress = true;
    GameScreen& screen = *mGame;
    const BrickGame& game = screen.Game();
    const std::string& name = go.Name();
    if (name == "home") {
        layerManager->PushLayer(LayerDef::LEVEL_PANEL, false);
    } else if (name == "next") {
        const int next = game.mCurrentLevelId + 1;
        if (!LevelData::Instance().Find(next)) {
            // The box's closing shows this layer again, which releases the buttons.
            ConfirmDialog::ShowConfirm("This is the last level", [] {});
            return;
        }
        layerManager->PushLayer(LayerDef::BRICK_GAME, false,
                                Message{GameScreen::START_LEVEL, next, static_cast<int>(game.mGameMode), {}});
    } else if (name == "retry") {
        const bool won = game.mGameState == GameState::Completed;
        const GameMode mode = game.mGameMode;
        const int level = game.mCurrentLevelId;
        const char* tab = mode == GameMode::Classic ? "-1" : "0";
        BoardStatistics::Upload103Statistics("bricks_game_replay", won ? "2" : "3", "",
                                             mode == GameMode::Normal ? std::to_string(level) : tab);
        layerManager->PushLayer(LayerDef::BRICK_GAME, false,
                                Message{GameScreen::START_LEVEL, level, static_cast<int>(mode), {}});
    } else {
        buttonPress = false;
    }
}

}  // namespace rebound
