#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace rebound {

/// The few ways screens, dialogs and the board lay out the nodes they build in code, in one place.
class Layout {
public:
    Layout() = delete;

    /// A child of the given size whose anchors and pivot sit at the parent's lower-left corner: its
    /// local position is its lower-left corner's offset from the parent's pivot.
    static engine::Node& Frame(engine::Node& parent, std::string name, engine::Vec2 size);
    /// A child stretched over the parent, inset on every side by that fraction of the parent's size.
    static engine::Node& Fill(engine::Node& parent, std::string name, float inset = 0.0f);
    /// A child of the given size centred on a canvas point (anchored at the lower-left corner, so it stays
    /// where it was put whatever the parent's size).
    static engine::Node& Place(engine::Node& parent, std::string name, engine::Vec2 center,
                               engine::Vec2 size);
    /// A child of the given size centred at a local position from the parent's pivot.
    static engine::Node& Centered(engine::Node& parent, std::string name, engine::Vec2 size,
                                  engine::Vec2 position = {});

    struct LabelStyle {
        int size = 40;
        engine::Color color{255, 255, 255, 255};
        bool bold = false;
        /// The label's box width; its height follows the font size.
        float width = 320.0f;
    };
    /// A text label centred on a canvas point.
    static engine::Text& Label(engine::Node& parent, std::string name, engine::Vec2 center, std::string text,
                               const LabelStyle& style);
};

}  // namespace rebound
