#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/input/PointerHandler.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace rebound {

class AimingSliderControl;
class BrickGameBase;

/// What the board shows around the play: the ball count under the launch point ("x12 +3"), the warning
/// marker over the two rows where an arriving brick ends the game, and the bottom controls (the collect
/// button while balls fly, the aiming slider while the player aims).
class BoardHud : public engine::Component {
public:
    static constexpr const char* COLLECT_BUTTON = "Button_collect";
    /// The label sits this far below the launch line, clear of the resting ball.
    static constexpr float LABEL_OFFSET_Y = -42.0f;
    /// One beat of the warning marker.
    static constexpr float WARNING_PULSE_SECONDS = 0.9f;

    /// Builds the label and the marker on the board's node and hands them to the game.
    static BoardHud& Build(engine::Node& board, BrickGameBase& game);
    /// Adds the collect button centred at center (canvas units) under parent.
    engine::Node& AddCollectButton(engine::Node& parent, engine::Vec2 center);
    /// Adds the aiming slider centred at center under parent, width wide.
    AimingSliderControl& AddAimingSlider(engine::Node& parent, engine::Vec2 center, float width);

    void Update() override;

private:
    void BuildLabel(engine::Node& board);
    void BuildWarning(engine::Node& board);

    BrickGameBase* mGame = nullptr;
    engine::Node* mWarning = nullptr;
    engine::Image* mWarningGlow = nullptr;
    engine::Image* mWarningLine = nullptr;
    engine::Node* mCollect = nullptr;
    engine::Node* mSlider = nullptr;
    float mPulseTime = 0.0f;
};

/// The collect control: a release on it gathers the balls in flight.
class CollectButton : public engine::PointerHandler {
public:
    BrickGameBase* brickGame = nullptr;
    void OnPointerUp(const engine::PointerEvent& event) override;
};

}  // namespace rebound
