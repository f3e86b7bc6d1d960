#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"

namespace rebound {

/// The colours and places shared by the screens, so that they read as one game.
struct ScreenStyle {
    static constexpr engine::Color BACKGROUND{14, 16, 27, 255};
    static constexpr engine::Color PANEL{30, 34, 52, 255};
    static constexpr engine::Color CAPTION{140, 150, 184, 255};
    static constexpr engine::Color VALUE{242, 244, 255, 255};
    static constexpr engine::Color BUTTON{66, 116, 226, 255};
    static constexpr engine::Color BUTTON_QUIET{70, 78, 112, 255};
    static constexpr engine::Color VEIL{0, 0, 0, 160};
    static constexpr engine::Color WIN{255, 214, 84, 255};
    static constexpr engine::Color LOSS{255, 96, 96, 255};
    /// The centre line of the top bar of a screen.
    static constexpr float TOP_BAR_Y = 1782.0f;
};

}  // namespace rebound
