#pragma once

#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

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
    /// The same button placed at a local position from the parent's pivot (for dialog panels).
    static engine::Node& ButtonAt(engine::Node& parent, std::string name, engine::Vec2 position,
                                  engine::Vec2 size, std::string caption, engine::Color color);
    /// A text in a box of the given size at a local position from the parent's pivot.
    static engine::Text& TextAt(engine::Node& parent, std::string name, engine::Vec2 position,
                                engine::Vec2 box, std::string text, int fontSize, engine::Color color,
                                bool bold = false);
    /// A six-pointed star of two triangles, centred at a local position from the parent's pivot.
    static engine::Node& Star(engine::Node& parent, std::string name, float size, engine::Vec2 position,
                              engine::Color color);
    /// The gem icon centred on a canvas point: the game's gem picture, or a drawn gem when the assets
    /// have none.
    static engine::Node& GemIcon(engine::Node& parent, std::string name, engine::Vec2 center, float size);
    /// A dialog's body: a veil over the whole parent that takes every tap, and a rounded panel of the given
    /// size in its middle, which is returned.
    static engine::Node& DialogPanel(engine::Node& parent, engine::Vec2 size);
    /// A picture of the game's art ("BrickGame/UIres/" + sprite) centred at a local position from the
    /// parent's pivot; a rounded tile of the fallback colour when the assets have none.
    static engine::Node& Picture(engine::Node& parent, std::string name, engine::Vec2 size,
                                 engine::Vec2 position, std::string_view sprite, engine::Color fallback);
};

}  // namespace rebound
