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

/// The pieces of the level select drawn from the game's icon sprites: icons, round icon buttons with a
/// caption, and the counter pills of the top bar.
class LevelSelectParts {
public:
    LevelSelectParts() = delete;

    /// The icon sprite "BrickGame/UIres/" + sprite centred at a local position from the parent's pivot;
    /// a flat disc of the fallback colour where the assets lack the picture.
    static engine::Node& Icon(engine::Node& parent, std::string name, std::string_view sprite, float size,
                              engine::Vec2 position, engine::Color fallback);
    /// A round button centred on a canvas point, the icon on its face and a caption under it.
    static engine::Node& IconButton(engine::Node& parent, std::string name, engine::Vec2 center, float size,
                                    std::string_view sprite, std::string caption);
    /// A rounded dark counter centred on a canvas point; pressable when it is a button.
    static engine::Node& Pill(engine::Node& parent, std::string name, engine::Vec2 center, engine::Vec2 size,
                              bool button);
    /// A left-aligned bold value inside a pill, from its left end plus inset to its right end minus
    /// trailing.
    static engine::Text& PillText(engine::Node& pill, std::string name, float inset, float trailing,
                                  int fontSize);
    /// Shows value at the largest size up to largest that fits the label's box, so a long count stays
    /// inside its pill.
    static void SetFitted(engine::Text& label, std::string value, int largest);
};

}  // namespace rebound
