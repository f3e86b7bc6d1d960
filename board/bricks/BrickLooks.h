#pragma once

#include "board/BrickType.h"
#include "engine/core/Vec2.h"

namespace engine {
class Node;
}

namespace rebound {

class Brick;

/// Draws a brick type's look under its body ("square") and, for the add-ball brick, beside it: the
/// ramp-coloured images "color"/"color2" and the number label for the numbered kinds, a simple icon
/// for each special kind, the hidden tag marker "Tag" for all.
void BuildLook(engine::Node& root, engine::Node& square, Brick& brick, BrickType type);

/// For a triangle type, the corner of the cell where its right angle sits (components -1 or 1).
engine::Vec2 TriangleCorner(BrickType type);

}  // namespace rebound
