#pragma once

#include <array>

#include "ui/layers/LayerMain.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace rebound {

class GameScreen;
class LevelGiftStep;

/// The result of a game: the level and its stars one by one, or the score or rounds of an endless mode;
/// from here the player goes home, plays again or plays the next level.
class SettlePanel : public LayerMain {
public:
    static constexpr float FIRST_STAR_DELAY = 1.0f;
    static constexpr float STAR_INTERVAL = 0.5f;
    /// The star bar fills towards the next star reward, one cycle of this many stars.
    static constexpr int STAR_CYCLE = 60;
    static constexpr float PROGRESS_DELAY = 3.5f;
    static constexpr float PROGRESS_SPEED = 0.3f;

    static SettlePanel& Build(engine::Node& parent, GameScreen& game);

    void OnShow() override;
    void OnTranslucentShow() override;
    void OnClick(engine::Node& go) override;
    /// The way on is one of the buttons; the back key does nothing here.
    void OnBackPressed() override {}
    void Update() override;

    /// A button has been handled; the others wait until the layer shows again.
    bool buttonPress = false;

private:
    void FillLevelView();
    void FillOtherView();
    void SetBar(float value);

    GameScreen* mGame = nullptr;
    LevelGiftStep* mGiftStep = nullptr;
    engine::Text* mTitle = nullptr;
    engine::Text* mSubtitle = nullptr;
    engine::Text* mScore = nullptr;
    engine::Text* mGems = nullptr;
    engine::Node* mNext = nullptr;
    engine::Node* mStarRow = nullptr;
    std::array<engine::Node*, 3> mStars{};
    engine::Node* mBar = nullptr;
    engine::Node* mBarFill = nullptr;
    std::array<engine::Text*, 3> mMilestones{};
    /// The running progress animation: from mProgressStart towards mProgressEnd.
    bool mPlayProgressAnimation = false;
    float mProgressStart = 0.0f;
    float mProgressEnd = 0.0f;
    float mProgress = 0.0f;
    float mProgressClock = 0.0f;
    int mStarsToShow = 0;
    float mStarClock = 0.0f;
};

}  // namespace rebound
