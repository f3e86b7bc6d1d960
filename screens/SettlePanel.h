#pragma once

#include <string_view>

#include "screens/settle/SettleViews.h"
#include "ui/layers/LayerMain.h"

namespace engine {
class Node;
}  // namespace engine

namespace rebound {

class GameScreen;
class LevelGiftStep;

/// The result of a game: the level and its stars one by one with the bar towards the next star reward,
/// or the rounds or score of an endless mode with the bar towards its next reward; the reward gems the
/// board paid are announced once the bar has stopped. From here the player goes home, plays again or
/// plays the next level.
class SettlePanel : public LayerMain {
public:
    static constexpr float FIRST_STAR_DELAY = 1.0f;
    static constexpr float STAR_INTERVAL = 0.5f;
    /// A star's note follows its appearance by this much.
    static constexpr float STAR_SOUND_DELAY = 0.5f;
    /// The star bar fills towards the next star reward, one cycle of this many stars.
    static constexpr int STAR_CYCLE = 60;
    static constexpr float PROGRESS_DELAY = 3.5f;
    static constexpr float OTHER_PROGRESS_DELAY = 1.7f;
    static constexpr float PROGRESS_SPEED = 0.3f;
    /// The endless modes' bars: Classic rounds and one-shot points of one reward cycle.
    static constexpr int CLASSIC_CYCLE = 300;
    static constexpr int ONE_SHOT_CYCLE = 100000;
    static constexpr std::string_view MAX_SCORE_KEY = "GD_MAX_SCORE";
    static constexpr std::string_view ONE_SHOT_TOTAL_KEY = "GD_TOTAL_ONE_SHOT_SCORE";
    /// The gem announcement closes by itself after this long.
    static constexpr float GEMS_SHOW_SECONDS = 2.0f;

    static SettlePanel& Build(engine::Node& parent, GameScreen& game);
    ~SettlePanel() override;

    void OnShow() override;
    void OnTranslucentShow() override;
    void OnClick(engine::Node& go) override;
    /// The way on is one of the buttons; the back key does nothing here.
    void OnBackPressed() override {}
    void Update() override;

    /// A button has been handled; the others wait until the layer shows again or the gems are announced.
    bool buttonPress = false;
    /// The board paid reward gems in this game; their announcement is still due.
    bool needShowJewel = false;
    bool mPlayProgressAnimation = false;
    const SettleBar* mCurrentSlider = nullptr;
    float mProgressStart = 0.0f;
    float mProgressEnd = 0.0f;

private:
    void FillLevelView();
    void FillOtherView();
    /// The bar shows start now and moves towards end after delay, starting with the sound.
    void StartProgress(const SettleBar& bar, float start, float end, float delay, std::string_view sound);
    void OnProgressEnd();
    void ShowStars(float dt);
    void OnGemsChange();

    GameScreen* mGame = nullptr;
    LevelView mLevelView;
    OtherView mOtherView;
    LevelGiftStep* mGiftStep = nullptr;
    engine::Node* mNext = nullptr;
    engine::Node* mInputMask = nullptr;
    float mProgress = 0.0f;
    float mProgressDelay = 0.0f;
    std::string_view mProgressSound;
    int mStarsToShow = 0;
    int mStarsShown = 0;
    int mStarNotes = 0;
    float mStarClock = 0.0f;
};

}  // namespace rebound
