#pragma once

#include <memory>

#include "engine/core/Vec2.h"

namespace engine {
class Node;
class PhysicsWorld;
class Template;
class Text;
}  // namespace engine

namespace rebound {

class AimingLine;
class BrickGame;

/// Builds the board's node tree under a parent in canvas space: the board area (origin at its lower-left
/// corner), its four walls, the brick and ball containers, the ball template, the guide and aiming lines,
/// the ball count label, the warning marker and the input mask. The object keeps the templates it made
/// alive, so it must outlive the board.
class BoardScene {
public:
    static constexpr int WALL_LAYER = 11;
    static constexpr int BRICK_LAYER = 12;
    static constexpr int BALL_LAYER = 13;
    /// Walls are this thick, outside the brick area, so that no ball can step through them.
    static constexpr float WALL_THICKNESS = 400.0f;

    /// Names the physics layers and keeps balls from touching each other; done by every build.
    static void SetUpLayers();

    /// Builds the board under parent with its lower-left corner at boardOrigin (canvas units), in world's
    /// physics, which becomes (and must stay) the current world. The brick templates are those of
    /// BrickTemplates.
    BoardScene(engine::Node& parent, engine::PhysicsWorld& world, engine::Vec2 boardOrigin = {});
    ~BoardScene();
    BoardScene(const BoardScene&) = delete;
    BoardScene& operator=(const BoardScene&) = delete;

    BrickGame& Game() const { return *mGame; }
    /// The board area node; its local space is board coordinates.
    engine::Node& BoardNode() const { return *mBoard; }
    /// Canvas position → board position.
    engine::Vec2 ToBoard(engine::Vec2 canvasPosition) const;

private:
    void BuildWalls();
    void BuildContainers();
    void BuildLabels();

    std::unique_ptr<engine::Template> mBallTemplate;
    engine::Node* mBoard = nullptr;
    BrickGame* mGame = nullptr;
};

}  // namespace rebound
