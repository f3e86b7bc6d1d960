#pragma once

#include <string>

#include "engine/input/PointerHandler.h"

namespace engine {
class Text;
}

namespace rebound {

class BoardSimulation;

/// The debug screen around a board: the result line (win or loss) and the collect and restart buttons.
class PlaySheetScreen : public engine::Component {
public:
    static PlaySheetScreen& Build(BoardSimulation& sim, std::string sheetText, int balls);

    void Update() override;
    void Collect();
    void Restart();

private:
    BoardSimulation* mSim = nullptr;
    std::string mSheetText;
    int mBalls = 0;
    engine::Text* mResult = nullptr;
};

/// A labelled button of the debug screen.
class PlaySheetButton : public engine::PointerHandler {
public:
    PlaySheetScreen* screen = nullptr;
    bool restart = false;
    void OnPointerUp(const engine::PointerEvent&) override;
};

}  // namespace rebound
