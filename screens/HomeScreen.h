#pragma once

#include "ui/layers/LayerMain.h"

namespace engine {
class Node;
}

namespace rebound {

/// The first screen of the game, under the level select's layer name until the level select itself
/// exists: the title, a play button that opens the game screen on the first level, and the rules.
class HomeScreen : public LayerMain {
public:
    /// The level the play button starts.
    static constexpr int FIRST_LEVEL = 1;

    /// Builds the screen, inactive, under parent.
    static HomeScreen& Build(engine::Node& parent);

    void OnClick(engine::Node& go) override;
    /// The home screen stays: the back key does nothing here.
    void OnBackPressed() override {}
};

}  // namespace rebound
