#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace rebound {

/// The one-shot board: a block of squares carved by upward paths that wander like a river, with slanted
/// faces on their diagonal steps, holes partly refilled, and a few bombs that never touch. Cells hold
/// brick types: 0 empty, 1 Square, 2 to 5 triangles, 13 Bomb; row 0 is the bottom row. Every draw comes
/// from the engine's generator; the generator keeps no state between calls.
class MazeGenerator {
public:
    /// maze[row][col].
    using Maze = std::vector<std::vector<int>>;

    /// Row and column steps of the directions right, up-right, up, up-left, left.
    static constexpr std::array<int, 5> DR{0, 1, 1, 1, 0};
    static constexpr std::array<int, 5> DC{1, 1, 0, -1, -1};
    /// Weight of the next direction (column) given the current one (row).
    static constexpr std::array<std::array<int, 5>, 5> P{
        {{40, 5, 10, 0, 0}, {10, 0, 10, 0, 0}, {30, 10, 50, 10, 30}, {0, 0, 10, 0, 10}, {0, 0, 10, 5, 40}}};
    static constexpr int DIR_UP_RIGHT = 1;
    static constexpr int DIR_UP = 2;
    static constexpr int DIR_UP_LEFT = 3;
    /// Drawn seeds lie in 1 … SEED_LIMIT − 1.
    static constexpr std::uint32_t SEED_LIMIT = 123456789;
    static constexpr int ATTEMPTS = 8;
    static constexpr int TARGET_PERCENT = 50;
    static constexpr int MAX_BOMBS = 4;

    /// Re-seeds the engine's generator with seed (a drawn one when 0, logged) and keeps the first of
    /// ATTEMPTS mazes whose cell count comes closest to half the cells.
    static Maze GenerateMaze(int rows, int cols, std::uint32_t seed);
    /// One maze.
    static Maze GenerateMaze(int rows, int cols);
    /// Non-empty cells.
    static int CountCells(const Maze& maze, int rows, int cols);
    /// Carves an upward path from (startRow, startCol), a column near the middle when startCol < 0,
    /// trying other start columns until the top row has emptyCellsInTopRowsLimit empty cells.
    static void FindPaths(Maze& maze, int rows, int cols, int emptyCellsInTopRowsLimit, int startRow,
                          int startCol);
    /// The first all-square m × n block clear of the last row and column, as its middle column plus 256 ×
    /// its lowest row; −1 when there is none.
    static int FindLargeBricksPosition(const Maze& maze, int rows, int cols, int m, int n);
    /// Refills the interior of every all-empty m × n block, leaving its border empty.
    static void ReduceEmptyCells(Maze& maze, int rows, int cols, int m, int n);
    /// Turns up to MAX_BOMBS squares into bombs, none within one cell of another.
    static void GenerateBombs(Maze& maze, int rows, int cols);
    /// The next direction, weighted by the row of P for the current one.
    static int RandomNextDir(int cur);
};

}  // namespace rebound
