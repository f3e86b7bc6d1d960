#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"

namespace engine {
class Node;
}

namespace rebound {

/// The drawn pieces of the game screen: round icon buttons and the little pictures on them, in the
/// screens' colours.
class GameParts {
public:
    GameParts() = delete;

    /// The palette of the game screen's panels, kept beside the board's own colours.
    static constexpr engine::Color PANEL_EDGE{52, 58, 86, 255};
    static constexpr engine::Color SLOT{40, 45, 68, 255};
    static constexpr engine::Color GOLD{255, 200, 60, 255};
    static constexpr engine::Color GIFT_RED{232, 72, 84, 255};

    /// A round button named name centred on a canvas point, tagged so that its layer wires it with the
    /// press animation.
    static engine::Node& RoundButton(engine::Node& parent, std::string name, engine::Vec2 center,
                                     float diameter, engine::Color color);
    /// Two upright bars, the pause sign.
    static void PauseSign(engine::Node& button, float size);
    /// A bold "?".
    static void HelpSign(engine::Node& button, float size);
    /// A track with its knob: the sign of the aiming slider.
    static void SliderSign(engine::Node& button, float size);
    /// Four small tiles: the sign of the item bar.
    static void ItemsSign(engine::Node& button, float size);
    /// A wrapped gift: a box with a ribbon across and a bow, centred at a local position.
    static engine::Node& Gift(engine::Node& parent, std::string name, float size, engine::Vec2 position = {});
    /// A padlock centred at a local position.
    static engine::Node& Padlock(engine::Node& parent, std::string name, float size,
                                 engine::Vec2 position = {});
};

}  // namespace rebound
