#pragma once

#include "board/BrickType.h"
#include "engine/core/Vec2.h"

namespace engine {
class Node;
}

namespace rebound {

class Brick;

/// Draws a brick type's look under its body ("square") and, for the add-ball brick, beside it: rounded
/// tiles in the ramp colour (the layers "color" and "color2", a top sheen, a hit flash and the number
/// label) for the numbered kinds, a glowing round token or an iconic plate for each special kind, and the
/// hidden tag marker "Tag" for all. The flat parts are layers of an ImageLayers on the node they belong to
/// (the body, the tag marker, the gear's switch, the add-ball token); only the parts that move or show on
/// their own (labels, particles, the switch, the marker) are nodes. The square's animator gets the hit
/// flash; the gear's switch gets an animator of its own.
void BuildLook(engine::Node& root, engine::Node& square, Brick& brick, BrickType type);

/// For a triangle type, the corner of the cell where its right angle sits (components -1 or 1).
engine::Vec2 TriangleCorner(BrickType type);

}  // namespace rebound
