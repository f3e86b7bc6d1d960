/*
 * Turns a finished game into a result screen and plays it out over time. OnShow resets the flags,
 * reads the board through mGame and fills one of two views, which also reports the result and arms
 * the clocks. Update then runs those clocks: the stars and their notes, and the bar. When the bar
 * stops, OnProgressEnd lifts the input mask and opens the gem announcement if one is due. The
 * board's result and the stored totals must be final before the layer shows, because the fill
 * reads them once.
 */
#include "screens/SettlePanel.h"

#include <algorithm>
#include <string>

#include "board/BoardStatistics.h"
#include "board/BrickGame.h"
#include "content/ItemManager.h"
#include "content/LevelData.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/input/PointerHandler.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "screens/ConfirmDialog.h"
#include "screens/GameScreen.h"
#include "screens/ScreenParts.h"
#include "screens/ScreenStyle.h"
#include "screens/gift/LevelGiftStep.h"
#include "screens/levelselect/LevelSelectParts.h"
#include "screens/settings/StarDialogController.h"
#include "services/CompanySDKInterfaces.h"
#include "services/GameData.h"
#include "services/TimeHelper.h"
#include "ui/EventDispatcher.h"
#include "ui/GameEvent.h"
#include "ui/Layout.h"
#include "ui/SoundManager.h"
#include "ui/animation/UIAnimationManager.h"
#include "ui/layers/LayerDef.h"
#include "ui/layers/LayerManager.h"

namespace rebound {
namespace {

constexpr int GEMS_FONT = 56;

// Without a sound manager the call does nothing, so the panel works silently.
void PlaySound(std::string_view name) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(name);
}

// The balance at the largest size its box takes.
void ShowGems(engine::Text& label) {
    LevelSelectParts::SetFitted(label, std::to_string(GameData::GetInstance().GetGems()), GEMS_FONT);
}

// Where the record stood before this game and where it stands now, as parts of one reward cycle; a value
// below 0 shows as 0.
float Part(int value, int cycle) {
    // The casts keep the fraction: 45 of 60 gives 0.75, where whole-number division would give 0.
    // A value past the cycle shows as a full bar, so 330 of 300 gives 1.
    return std::clamp(static_cast<float>(value) / static_cast<float>(cycle), 0.0f, 1.0f);
}

}  // namespace

// Creates the whole panel once; later games only refill it through OnShow. The root is switched
// off before anything is added, so the screen stays hidden until its layer is shown.
SettlePanel& SettlePanel::Build(engine::Node& parent, GameScreen& game) {
    engine::Node& root = Layout::Fill(parent, std::string(LayerDef::SETTLE_PANEL));
    root.SetActive(false);
    auto& screen = root.AddComponent<SettlePanel>();
    screen.mGame = &game;
    ScreenParts::Backdrop(root, ScreenStyle::BACKGROUND);
    // The shade has the card's size but sits 12 units lower, and it's created first so that the
    // card covers all but its lower edge.
    Layout::Place(root, "cardShade", {540.0f, 988.0f}, {960.0f, 1240.0f})
        .AddComponent<engine::Image>(engine::Color{0, 0, 0, 110}, engine::ImageShape::RoundedRect, 48.0f);
    Layout::Place(root, "card", {540.0f, 1000.0f}, {960.0f, 1240.0f})
        .AddComponent<engine::Image>(ScreenStyle::PANEL, engine::ImageShape::RoundedRect, 48.0f);
    screen.mLevelView = SettleViews::BuildLevelView(root);
    screen.mOtherView = SettleViews::BuildOtherView(root);
    screen.mNext = &ScreenParts::Button(root, "next", {540.0f, 640.0f}, {620.0f, 150.0f}, "NEXT LEVEL",
                                        ScreenStyle::BUTTON);
    ScreenParts::Button(root, "home", {320.0f, 470.0f}, {380.0f, 130.0f}, "HOME", ScreenStyle::BUTTON_QUIET);
    ScreenParts::Button(root, "retry", {760.0f, 470.0f}, {380.0f, 130.0f}, "RETRY",
                        ScreenStyle::BUTTON_QUIET);
    // Over everything else: takes the taps while the reward gems are still to be announced.
    screen.mInputMask = &Layout::Fill(root, "inputMask");
    // Fully transparent, so it blocks input without changing the picture.
    screen.mInputMask->AddComponent<engine::Image>(engine::Color{0, 0, 0, 0});
    screen.mInputMask->AddComponent<engine::PointerHandler>();
    screen.mInputMask->SetActive(false);
    // The listener is bound to this component's address. The destructor has to remove the same
    // method and object pair, or the dispatcher would later call into a destroyed panel.
    EventDispatcher::AddEventListener(GameEvent::OnGemsChangeEvent,
                                      EventDispatcher::Func::Of<&SettlePanel::OnGemsChange>(&screen));
    // The balance is read again from GameData when the gift step calls back, so the label shows
    // what is stored at that moment.
    screen.mGiftStep = &LevelGiftStep::Attach(screen, [&screen] {
        screen.mLevelView.gems->text = std::to_string(GameData::GetInstance().GetGems());
    });
    return screen;
}

SettlePanel::~SettlePanel() {
    EventDispatcher::RemoveEventListener(GameEvent::OnGemsChangeEvent,
                                         EventDispatcher::Func::Of<&SettlePanel::OnGemsChange>(this));
}

// Clears what the last game left behind before either view is filled, since the same panel serves
// every result. The order matters: the fill below may start the bar and the stars again.
void SettlePanel::OnShow() {
    mGiftStep->Reset();
    buttonPress = false;
    mPlayProgressAnimation = false;
    mInputMask->SetActive(false);
    // The view for the endless modes never sets this count, so without the reset stars left from a
    // level could still be revealed there.
    mStarsToShow = 0;
    needShowJewel = mGame->Game().starToGems > 0;
    if (needShowJewel) mInputMask->SetActive(true);
    const bool normal = mGame->Game().mGameMode == GameMode::Normal;
    mLevelView.root->SetActive(normal);
    mOtherView.root->SetActive(!normal);
    if (normal) {
        FillLevelView();
    } else {
        FillOtherView();
    }
}

// Called when a box over this layer has closed. The press that opened the box is over, so the
// buttons work again; the result itself is not refilled.
void SettlePanel::OnTranslucentShow() {
    buttonPress = false;
}

void SettlePanel::OnGemsChange() {
    ShowGems(*mLevelView.gems);
}

void SettlePanel::FillLevelView() {
    const BrickGame& game = mGame->Game();
    const bool won = game.mGameState == GameState::Completed;
    const std::string level = std::to_string(game.mCurrentLevelId);
    mLevelView.title->text = "LEVEL " + level;
    mLevelView.result->text = won ? "COMPLETE!" : "FAILED";
    mLevelView.result->color = won ? ScreenStyle::WIN : ScreenStyle::LOSS;
    ShowGems(*mLevelView.gems);
    for (engine::Node* star : mLevelView.stars) star->SetActive(false);
    // A lost level shows no stars whatever the board counted, and with 0 to show ShowStars returns
    // at once.
    mStarsToShow = won ? game.mLevelStar : 0;
    mStarsShown = 0;
    mStarNotes = 0;
    mStarClock = 0.0f;

    // The bar towards the next star reward: where the record stood before this game, moving to where it
    // stands now once the stars are in.
    const int total = mGame->Game().mPassLevelData.TotalStars();
    const int added = won ? game.mLevelAddStar : 0;
    // Whole-number division finds the start of the current cycle. With 130 stars the base is 120
    // and the milestones read 120, 150 and 180.
    const int base = total / STAR_CYCLE * STAR_CYCLE;
    for (int i = 0; i < 3; ++i)
        mLevelView.milestones[static_cast<std::size_t>(i)]->text = std::to_string(base + i * STAR_CYCLE / 2);
    const float end = Part(total % STAR_CYCLE, STAR_CYCLE);
    // With 130 stars, 3 of them new, the bar goes from 7/60 to 10/60. When the game crossed into a
    // new cycle, as with 121 stars and 3 new ones, the start would be -2 and is held at 0.
    const float start = Part(total % STAR_CYCLE - added, STAR_CYCLE);
    mLevelView.bar.Set(start);
    if (added > 0) StartProgress(mLevelView.bar, start, end, PROGRESS_DELAY, "game_start");

    UIAnimationManager::Instance().StartAnimation(won ? "settle_win" : "settle_fail", *mLevelView.root);
    mNext->SetActive(won);
    if (!won) {
        PlaySound("game_fail");
        CompanySDKInterfaces::Analytics::ProgressionEvent(CompanySDKInterfaces::Analytics::FAIL, level);
        BoardStatistics::Upload103Statistics("bricks_game_fail", std::to_string(game.mCurrentLevelScore), "",
                                             level);
        // A loss ends here, so the gift, the star prompt and the win reports below belong to won
        // levels alone.
        return;
    }
    if (game.HasGetTagBonus) mGiftStep->Run();
    // The condition is passed as a function, so it reads the board's gems when it is called and
    // not at this point.
    StarDialogController::PromptAfterWin(*this, [this] { return mGame->Game().starToGems > 0; });
    PlaySound("game_win");
    CompanySDKInterfaces::Analytics::ProgressionEvent(CompanySDKInterfaces::Analytics::COMPLETE, level);
    const std::string stars = std::to_string(game.mLevelStar);
    BoardStatistics::Upload103Statistics("bricks_game_win", stars, "", level);
    BoardStatistics::Upload103Statistics("bricks_game_time", stars, std::to_string(TimeHelper::levelTime),
                                         level);
    GameData& data = GameData::GetInstance();
    // One stored flag per level number, so the gem balance is reported for a level's first win and
    // not for repeats.
    const std::string firstWin = "first_win_level_" + level;
    if (!data.GetBool(firstWin)) {
        data.SetBool(firstWin, true);
        BoardStatistics::Upload103Statistics("bricks_gems_total", std::to_string(data.GetGems()), "", level);
    }
}

// Fills the view for Classic and for the one-shot mode, which is taken for any mode that isn't
// Classic. Neither has a next level, so that button is hidden.
void SettlePanel::FillOtherView() {
    const BrickGame& game = mGame->Game();
    GameData& data = GameData::GetInstance();
    const bool classic = game.mGameMode == GameMode::Classic;
    OtherView& view = mOtherView;
    view.title->text = classic ? "CLASSIC" : "ONE SHOT";
    ShowGems(*view.gems);
    view.classicGem->SetActive(classic);
    view.oneShotGem->SetActive(!classic);
    view.newScore->SetActive(false);
    view.bestGroup->SetActive(!classic);
    mNext->SetActive(false);
    float start = 0.0f;
    float end = 0.0f;
    if (classic) {
        const int rounds = game.GetRound();
        const int total = data.GetInt("GD_TOTAL_CLASSIC_ROUND", 0);
        view.caption->text = "ROUND";
        view.score->text = std::to_string(rounds);
        view.goal->text = std::to_string(CLASSIC_CYCLE) + " ROUNDS";
        // The stored total is taken to include this game, so subtracting its rounds gives the
        // starting point. A total of 120 after 30 rounds moves the bar from 0.3 to 0.4.
        start = Part(total - rounds, CLASSIC_CYCLE);
        end = Part(total, CLASSIC_CYCLE);
        BoardStatistics::Upload103Statistics("bricks_game_fail", std::to_string(rounds), "", "-1");
    } else {
        const int score = game.mCurrentLevelScore;
        const int total = data.GetInt(ONE_SHOT_TOTAL_KEY, 0);
        view.caption->text = "YOUR SCORE";
        view.score->text = std::to_string(score);
        // Only a higher score counts as a record; equalling the best leaves the badge hidden. The
        // best is read back after this, so a new record shows at once.
        if (data.GetInt(MAX_SCORE_KEY, 0) < score) {
            data.SetInt(MAX_SCORE_KEY, score);
            view.newScore->SetActive(true);
        }
        view.best->text = std::to_string(data.GetInt(MAX_SCORE_KEY, 0));
        view.goal->text = std::to_string(ONE_SHOT_CYCLE);
        start = Part(total - score, ONE_SHOT_CYCLE);
        end = Part(total, ONE_SHOT_CYCLE);
        BoardStatistics::Upload103Statistics("bricks_game_fail", std::to_string(score), "", "0");
    }
    view.bar.Set(start);
    PlaySound("game_win");
    StartProgress(view.bar, start, end, OTHER_PROGRESS_DELAY, "progress");
}

// Arms the bar for Update to move. It keeps a pointer to the bar, so callers pass one held by the
// panel's own views, and a view of the sound name, which must outlive the delay. An end below the
// start is raised to the start, so the bar never runs backwards.
void SettlePanel::StartProgress(const SettleBar& bar, float start, float end, float delay,
                                std::string_view sound) {
    mCurrentSlider = &bar;
    mProgressStart = start;
    mProgressEnd = std::max(start, end);
    mProgress = start;
    mProgressDelay = delay;
    mProgressSound = sound;
    mPlayProgressAnimation = true;
}

void SettlePanel::Update() {
    const float dt = engine::Time::DeltaTime();
    ShowStars(dt);
    if (!mPlayProgressAnimation) return;
    if (mProgressDelay > 0.0f) {
        // The frame that uses up the delay plays the sound and stops there; the bar first moves on
        // the next frame. A delay of 0 would skip this branch and its sound.
        mProgressDelay -= dt;
        if (mProgressDelay <= 0.0f) PlaySound(mProgressSound);
        return;
    }
    // Capped at the end so that a long frame can't overshoot. At 0.3 a second a whole bar takes
    // about 3.3 seconds.
    mProgress = std::min(mProgressEnd, mProgress + PROGRESS_SPEED * dt);
    mCurrentSlider->Set(mProgress);
    if (mProgress >= mProgressEnd) OnProgressEnd();
}

void SettlePanel::OnProgressEnd() {
    mPlayProgressAnimation = false;
    mInputMask->SetActive(false);
    if (!needShowJewel) return;
    // The gems stay marked as due until the dialog calls back, which also frees the buttons.
    mGame->ShowObtainItemDialog(
        std::string(ItemManager::GEMS_SPRITE), mGame->Game().starToGems,
        [this] {
            buttonPress = false;
            needShowJewel = false;
        },
        GEMS_SHOW_SECONDS);
}

// With three stars they appear at 1.0, 1.5 and 2.0 seconds and their notes sound at 1.5, 2.0 and
// 2.5, before the level bar's delay of 3.5 is over. The loops let one long frame catch up on
// several steps. The star count must not exceed the view's star nodes, as they are indexed
// directly.
void SettlePanel::ShowStars(float dt) {
    if (mStarNotes >= mStarsToShow) return;
    mStarClock += dt;
    // The earned stars come in one by one after a pause, each with its own note a moment later.
    while (mStarsShown < mStarsToShow &&
           mStarClock >= FIRST_STAR_DELAY + STAR_INTERVAL * static_cast<float>(mStarsShown)) {
        engine::Node& star = *mLevelView.stars[static_cast<std::size_t>(mStarsShown)];
        star.SetActive(true);
        UIAnimationManager::Instance().StartAnimation("star_pop", star);
        ++mStarsShown;
    }
    // A note waits for its star to be shown. The counter goes up first, so the names run from
    // star_1.
    while (mStarNotes < mStarsShown && mStarClock >= FIRST_STAR_DELAY +
                                                         STAR_INTERVAL * static_cast<float>(mStarNotes) +
                                                         STAR_SOUND_DELAY) {
        ++mStarNotes;
        PlaySound("star_" + std::to_string(mStarNotes));
    }
}

void SettlePanel::OnClick(engine::Node& go) {
    if (!CanClick() || buttonPress) return;
    // Locks the buttons against a second tap while a layer change is under way. OnShow and
    // OnTranslucentShow release it.
    buttonPress = true;
    PlaySound("button");
    GameScreen& screen = *mGame;
    const BrickGame& game = screen.Game();
    const std::string& name = go.Name();
    if (name == "home") {
        layerManager->PushLayer(LayerDef::LEVEL_PANEL, false);
    } else if (name == "next") {
        const int next = game.mCurrentLevelId + 1;
        // Looks the level up before leaving, so the game screen isn't asked to start one that
        // LevelData doesn't have.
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
        // Endless modes have no level number to report and use the same marks as their result
        // reports: -1 for Classic, 0 for one-shot.
        const char* tab = mode == GameMode::Classic ? "-1" : "0";
        BoardStatistics::Upload103Statistics("bricks_game_replay", won ? "2" : "3", "",
                                             mode == GameMode::Normal ? std::to_string(level) : tab);
        layerManager->PushLayer(LayerDef::BRICK_GAME, false,
                                Message{GameScreen::START_LEVEL, level, static_cast<int>(mode), {}});
    } else {
        // A node that isn't one of the three buttons changes nothing, so the lock taken above is
        // given back.
        buttonPress = false;
    }
}

}  // namespace rebound
