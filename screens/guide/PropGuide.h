#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/NodeHandle.h"

namespace rebound {

class BrickGame;

/// The item guide step of the board: when the item guide closes on the first level of an item that the
/// player has not passed yet, a mask over the game screen leads to that item's button, whose use there
/// is free. The board knows neither the item table nor the item bar, so the step lives with the screen.
class PropGuide : public engine::Component {
public:
    /// The first levels of the item bar's items, in the bar's order (the earliest first).
    static std::vector<int> GuideLevel();

    /// Puts the step on the game screen's node, for the board that screen shows.
    static PropGuide& Attach(engine::Node& screen, BrickGame& game);
    ~PropGuide() override;

    /// Runs when the item guide closes: shows the step on an item's first level not passed yet.
    void CheckPropGuide();
    /// Lays the mask with its hole on the item button at propIndex of GuideLevel(); a tap on the hole
    /// presses the button and takes the mask away.
    void ShowPropGuide(int propIndex);

private:
    BrickGame* mGame = nullptr;
    engine::NodeHandle mMask;
};

}  // namespace rebound
