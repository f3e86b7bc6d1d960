#pragma once

#include <functional>
#include <memory>
#include <string>

#include "board/BrickType.h"
#include "ui/layers/LayerMain.h"

namespace engine {
class Node;
class PhysicsWorld;
class Template;
class Text;
}  // namespace engine

namespace rebound {

class BoardScene;
class BrickGame;
class BrickGamePanels;
class RecommendPanel;

/// The game screen: the one board of the application with the panels around it (BrickGamePanels: the
/// top bar, the item bar, the aiming slider and the collect button). It turns the board's ends into the
/// game-over dialog and the settlement, and opens the dialogs of play: the preview, pause, help and the
/// confirm box. It is pushed with a START_LEVEL message naming the level (arg1) and the mode (arg2); a
/// level first shows its preview.
class GameScreen : public LayerMain {
public:
    /// Message.what of a push that starts level arg1 in mode arg2.
    static constexpr int START_LEVEL = 1;
    using Action = std::function<void()>;

    /// Builds the screen, inactive, under parent, with the board in world.
    static GameScreen& Build(engine::Node& parent, engine::PhysicsWorld& world);
    ~GameScreen() override;

    BrickGame& Game() const;
    BoardScene& Board() const { return *mBoard; }
    BrickGamePanels& Panels() const { return *mPanels; }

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
    /// Opens the confirm box with msg; onSure runs on "sure", and without onCancel there is no cancel
    /// button.
    void ShowConfirmDialog(std::string msg, Action onSure, Action onCancel = {});
    /// The gem shortage box: its "sure" is where the gem shop opens, its cancel does nothing.
    void ShowGemShortage();
    /// Opens the level preview, filled for the level the board has just loaded.
    void ShowPreviewDialog(int levelId);
    /// Opens the help with the board paused.
    void ShowDescriptionDialog();
    /// Queues an entry in the obtained-item popup and shows it (see ObtainItemDialog::ShowDialog).
    void ShowObtainItemDialog(std::string icon, int num, Action onClose, float closeDelay);
    /// Opens the shop on tab (1 gems, 2 ball skins); shopBtn tells the statistics it came from a shop button.
    void ShowShop(int tab, bool shopBtn);
    void OnClick(engine::Node& go) override;
    /// Leaving a level is done with the pause dialog; the back key does nothing here.
    void OnBackPressed() override {}
    /// The keyboard's shortcuts: C collects the balls, R restarts the game.
    void OnKey(char key);

    /// The offer beside the game-over dialog; none until the screens are built.
    RecommendPanel* recommendPanel = nullptr;

private:
    void OnGameWin();
    void OnGameOver();
    void OnRoundEnd();

    std::unique_ptr<BoardScene> mBoard;
    BrickGamePanels* mPanels = nullptr;
    std::unique_ptr<engine::Template> mFlyingGift;
    int mLevel = 0;
    GameMode mMode = GameMode::Normal;
    engine::Text* mLevelCaption = nullptr;
    engine::Text* mLevelText = nullptr;
    engine::Node* mTopBar = nullptr;
    engine::Node* mBottomBar = nullptr;
};

}  // namespace rebound
