#pragma once

namespace engine {
class Node;
}

namespace rebound {

class BrickGame;
class BrickGamePanels;

/// The game screen's bottom area under the board, with its three views: the item bar with the button to
/// the aiming slider, the slider with the button back to the items, and the collect button.
class GameBottomBar {
public:
    GameBottomBar() = delete;

    /// The centre line of the views.
    static constexpr float VIEW_Y = 118.0f;

    /// Builds the views in a group under parent (canvas space), the item buttons acting on game, hands them
    /// to panels and returns the group.
    static engine::Node& Build(engine::Node& parent, BrickGame& game, BrickGamePanels& panels);
};

}  // namespace rebound
