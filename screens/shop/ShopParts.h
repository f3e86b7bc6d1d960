#pragma once

#include <string>

#include "engine/core/Vec2.h"

namespace engine {
class Node;
}  // namespace engine

namespace rebound {

/// Pieces the shop's entries and offers share.
class ShopParts {
public:
    ShopParts() = delete;

    /// The gem icon centred at a local position from the parent's pivot, so that it keeps its place in a
    /// template built away from the canvas.
    static engine::Node& GemAt(engine::Node& parent, std::string name, engine::Vec2 position, float size);
};

}  // namespace rebound
