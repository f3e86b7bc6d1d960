#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"

namespace engine {
class Node;
}

namespace rebound {

/// Builds the parts every screen and dialog is made of: a backdrop and buttons with a caption. A button
/// is tagged "Button", so the layer that owns it wires it to its click handler with a press animation.
class ScreenParts {
public:
    ScreenParts() = delete;

    /// A flat colour over the whole parent.
    static engine::Node& Backdrop(engine::Node& parent, engine::Color color);
    /// A rounded button named name, centred on a canvas point.
    static engine::Node& Button(engine::Node& parent, std::string name, engine::Vec2 center,
                                engine::Vec2 size, std::string caption, engine::Color color);
};

}  // namespace rebound
