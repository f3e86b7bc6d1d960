#pragma once

#include <string_view>

namespace rebound {

/// The names of the four screens; a layer is known by the name of its scene object.
struct LayerDef {
    static constexpr std::string_view BRICK_GAME = "BrickGame";
    static constexpr std::string_view LEVEL_PANEL = "LevelPanel";
    static constexpr std::string_view SIGN_PANEL = "SignPanel";
    static constexpr std::string_view SETTLE_PANEL = "SettlePanel";
};

}  // namespace rebound
