#pragma once

#include <array>
#include <memory>

#include "board/BrickType.h"
#include "ui/layers/LayerMain.h"

namespace engine {
class Node;
class PhysicsWorld;
class Text;
}  // namespace engine

namespace rebound {

class BoardScene;
class BrickGame;
class RecommendPanel;

/// The game screen: the one board of the application with its top bar (level, score, pause). It turns the
/// board's ends into the game-over dialog and the settlement. It is pushed with a START_LEVEL message
/// naming the level (arg1) and the mode (arg2); a level first shows its preview.
class GameScreen : public LayerMain {
public:
    /// Message.what of a push that starts level arg1 in mode arg2.
    static constexpr int START_LEVEL = 1;

    /// Builds the screen, inactive, under parent, with the board in world.
    static GameScreen& Build(engine::Node& parent, engine::PhysicsWorld& world);
    ~GameScreen() override;

    BrickGame& Game() const;
    BoardScene& Board() const { return *mBoard; }

    bool HandleMessage(const Message& msg) override;
    /// A game end that came while a dialog covered the screen is played now.
    void OnShow() override;
    void OnTranslucentShow() override;
    /// Starts the game again: the same level (through its preview) or a new game of the same mode.
    void Restart();
    /// Starts a game of mode; a level of the Normal mode opens its preview first.
    void StartGame(GameMode mode, int level);
    /// Pauses the board and opens the pause dialog.
    void OnPause();
    /// Opens the shop on tab (1 gems, 2 ball skins); shopBtn tells the statistics it came from a shop button.
    void ShowShop(int tab, bool shopBtn);
    void OnClick(engine::Node& go) override;
    /// Leaving a level is done with the home button; the back key does nothing here.
    void OnBackPressed() override {}
    void Update() override;
    /// The keyboard's shortcuts: C collects the balls, R restarts the game.
    void OnKey(char key);

    /// The offer beside the game-over dialog; none until the screens are built.
    RecommendPanel* recommendPanel = nullptr;

private:
    void BuildTopBar(engine::Node& root);
    void OnGameWin();
    void OnGameOver();
    void OnRoundEnd();

    std::unique_ptr<BoardScene> mBoard;
    int mLevel = 0;
    GameMode mMode = GameMode::Normal;
    engine::Text* mLevelCaption = nullptr;
    engine::Text* mLevelText = nullptr;
    engine::Text* mScoreCaption = nullptr;
    engine::Text* mScore = nullptr;
    int mShownScore = -1;
    int mShownStars = -1;
    engine::Node* mProgress = nullptr;
    engine::Node* mProgressFill = nullptr;
    std::array<engine::Node*, 3> mStars{};
};

}  // namespace rebound
