#pragma once

#include <functional>
#include <string>

#include "content/ItemCaster.h"
#include "engine/input/PointerHandler.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace rebound {

class BoardSimulation;

/// The debug screen around a board, laid out like the game's: the top bar with the sheet's name, the score
/// and the round; the board's own HUD below it (ball count at the launch point, warning marker); the bottom
/// controls (aiming slider while aiming, collect while the balls fly); the result banner and the restart
/// button. Keys 1 to 6 cast the items of the item bar; Escape closes the window.
class PlaySheetScreen : public engine::Component {
public:
    /// Keys 1 … ITEM_KEYS cast the items FIRST_ITEM … FIRST_ITEM + ITEM_KEYS − 1.
    static constexpr int FIRST_ITEM = 100;
    static constexpr int ITEM_KEYS = 6;

    /// restart starts the same board again; title names it in the top bar.
    static PlaySheetScreen& Build(BoardSimulation& sim, std::function<void()> restart, std::string title);
    /// A sheet's board, restarted as a level with this many balls.
    static PlaySheetScreen& Build(BoardSimulation& sim, std::string sheetText, int balls,
                                  std::string title = {});

    void Update() override;
    void Collect();
    void Restart();
    /// Casts item FIRST_ITEM + key − 1 as its button would (free), unless the game is over.
    void UseItem(int key);

private:
    void BuildTopBar(engine::Node& canvas, const std::string& title);
    void BuildResultBanner(engine::Node& canvas);

    BoardSimulation* mSim = nullptr;
    std::function<void()> mRestart;
    ItemCaster mItems;
    engine::Text* mScore = nullptr;
    engine::Text* mRound = nullptr;
    engine::Node* mBanner = nullptr;
    engine::Text* mResult = nullptr;
    int mShownScore = -1;
    int mShownRound = -1;
};

/// The restart button of the debug screen.
class PlaySheetButton : public engine::PointerHandler {
public:
    PlaySheetScreen* screen = nullptr;
    void OnPointerUp(const engine::PointerEvent&) override;
};

}  // namespace rebound
