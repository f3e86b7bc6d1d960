#pragma once

#include <string>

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
/// button.
class PlaySheetScreen : public engine::Component {
public:
    /// title names the sheet in the top bar.
    static PlaySheetScreen& Build(BoardSimulation& sim, std::string sheetText, int balls,
                                  std::string title = {});

    void Update() override;
    void Collect();
    void Restart();

private:
    void BuildTopBar(engine::Node& canvas, const std::string& title);
    void BuildResultBanner(engine::Node& canvas);

    BoardSimulation* mSim = nullptr;
    std::string mSheetText;
    int mBalls = 0;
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
