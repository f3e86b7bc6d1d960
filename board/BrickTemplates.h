#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "board/BrickType.h"

namespace engine {
class Node;
}

namespace rebound {

class BrickGameBase;

/// The brick templates, one per brick type 1 to 17, built in code and registered in the resource store
/// under FOLDER + the type's name ("BrickGame/Brick/Square"). A fresh instance holds the values its class
/// sets in ResetData. Every brick object is 90 × 90 with its collider on the root, on the physics layer
/// BRICKS_LAYER: a box for the square kinds, the solid half for the triangles, and a smaller trigger disc
/// for the kinds that act when a ball passes (add-ball, rays, change-direction, bomb rows).
class BrickTemplates {
public:
    static constexpr std::string_view FOLDER = "BrickGame/Brick/";
    static constexpr int BRICKS_LAYER = 12;
    static constexpr float CELL = 90.0f;
    static constexpr float TRIGGER_RADIUS = 30.0f;
    static constexpr float CORNER_RADIUS = 14.0f;

    /// Registers the brick templates and the board's effect templates; registering again replaces them.
    static void Register();
    /// Gives the board its templates by type number, through the cached loader, registering them first
    /// when the store has none.
    static void Install(BrickGameBase& board);

    static std::string PathOf(BrickType type);
    /// A new brick object of the type (what instantiating its template gives, named after the template).
    static std::unique_ptr<engine::Node> Build(BrickType type);
};

}  // namespace rebound
