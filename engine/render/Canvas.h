#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace engine {

class Node;

/// Marks a node as a drawing root. Canvases are drawn in ascending sortingOrder (ties in tree order); the
/// nodes inside one are drawn in tree pre-order. A canvas inside another is part of it unless it
/// overrides the sorting, in which case it is drawn as a root of its own.
class Canvas : public Component {
public:
    /// The reference resolution of every screen: portrait, in canvas units, origin bottom-left, y up.
    static constexpr Vec2 REFERENCE_SIZE{1080.0f, 1920.0f};

    int sortingOrder = 0;
    bool overrideSorting = false;

    /// Creates a child of parent that carries a canvas covering the reference area, so that its children
    /// can anchor to the screen's edges. parent must sit at the canvas origin (the scene root does).
    static Canvas& CreateScreenCanvas(Node& parent, std::string name, int sortingOrder = 0);
};

}  // namespace engine
