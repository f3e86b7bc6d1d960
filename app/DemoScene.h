#pragma once

#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"

namespace engine {
class Node;
}

namespace rebound {

/// The first screen until the game's screens exist: the board's 11 × 14 brick grid numbered by row and
/// coloured by number, a title, and a ball that follows a drag. It proves the window, the renderer,
/// text and input end to end.
class DemoScene {
public:
    static constexpr int COLS = 11;
    static constexpr int ROWS = 14;
    static constexpr int CELL_SIZE = 90;
    static constexpr int SPACING = 6;
    static constexpr int PADDING = 15;
    /// The board area's lower-left corner on the canvas; the launch area lies below it.
    static constexpr engine::Vec2 BOARD_ORIGIN{0.0f, 300.0f};
    static constexpr engine::Vec2 BOARD_SIZE{1080.0f, 1368.0f};
    static constexpr float BALL_RADIUS = 15.0f;
    static constexpr engine::Color BACKGROUND = engine::Color::Rgb(0x141821);

    /// Builds the demo under the scene root.
    static void Build(engine::Node& root);

    /// Centre of a cell in board coordinates (origin at the board area's lower-left corner).
    static engine::Vec2 CellCentre(int row, int col);
    /// The number shown on the bricks of a row: 1 at the bottom, growing upwards.
    static int BrickNumber(int row) { return row + 1; }
    /// The colour ramp from red (1) to purple (the largest number on the board).
    static engine::Color BrickColor(int number);
};

}  // namespace rebound
