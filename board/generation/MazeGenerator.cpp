/*
 * Carves a maze out of a solid block of squares several times over and returns the attempt whose
 * filled cells come closest to a target count. Each attempt goes in a fixed order: a first path
 * upward, more paths through blocks still solid, random holes in the bottom and top rows,
 * refilling of wide gaps, and bombs last. The steps share only the maze, edited in place, and the
 * engine's generator, so adding or reordering a draw changes the board a seed gives.
 */
#include "board/generation/MazeGenerator.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <stdexcept>
#include <string>

#include "board/BrickType.h"
#include "board/generation/MathUtil.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace rebound {
namespace {

constexpr int EMPTY = static_cast<int>(BrickType::Empty);
constexpr int SQUARE = static_cast<int>(BrickType::Square);
constexpr int LEFT = static_cast<int>(BrickType::Left);
constexpr int RIGHT = static_cast<int>(BrickType::Right);
constexpr int UP = static_cast<int>(BrickType::Up);
constexpr int DOWN = static_cast<int>(BrickType::Down);
constexpr int BOMB = static_cast<int>(BrickType::Bomb);
constexpr int DIRECTIONS = static_cast<int>(MazeGenerator::DR.size());
constexpr int FIRST_PATH_TOP_EMPTY = 2;
constexpr int BLOCK_PATH_TOP_EMPTY = 3;
constexpr int BLOCK_MAX_SIDE = 8;
constexpr int BLOCK_MIN_SIDE = 4;
constexpr int BLOCK_MIN_AREA = 25;
constexpr int EDGE_EMPTY_PERCENT = 50;
constexpr int REFILL_MIN_SIDE = 3;
constexpr int REFILL_MIN_BOARD = 6;
constexpr int REFILL_TRIANGLE_PERCENT = 10;
// A row and a column travel in one int as column + 256 × row, which splits back correctly only
// while columns stay below 256.
constexpr int POSITION_ROW_FACTOR = 256;

int& At(MazeGenerator::Maze& maze, int row, int col) {
    return maze[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

int At(const MazeGenerator::Maze& maze, int row, int col) {
    return maze[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

bool Inside(int row, int col, int rows, int cols) {
    return row >= 0 && row < rows && col >= 0 && col < cols;
}

void SetIfSquare(MazeGenerator::Maze& maze, int rows, int cols, int row, int col, int type) {
    if (Inside(row, col, rows, cols) && At(maze, row, col) == SQUARE) At(maze, row, col) = type;
}

/// The sum of six draws from 0 to cols − 3, divided by 6: a column offset bunched around the middle.
int BellOffset(int cols) {
    // With 10 columns each draw is 0 to 7, the sum 0 to 42 and the result 0 to 7; FindPaths adds
    // 1, so a first path starts in column 1 to 8, off both edges.
    int sum = 0;
    for (int i = 0; i < 6; ++i) sum += MathUtil::RandomRangeInclusive(0, cols - 3);
    return sum / 6;
}

int EmptyCellsInRow(const MazeGenerator::Maze& maze, int row, int cols) {
    int empty = 0;
    for (int c = 0; c < cols; ++c) empty += At(maze, row, c) == EMPTY ? 1 : 0;
    return empty;
}

bool BlockIs(const MazeGenerator::Maze& maze, int row, int col, int m, int n, int value) {
    for (int r = row; r < row + m; ++r) {
        for (int c = col; c < col + n; ++c) {
            if (At(maze, r, c) != value) return false;
        }
    }
    return true;
}

void CheckSize(int rows, int cols) {
    if (rows < 2 || cols < 3)
        throw std::logic_error("MazeGenerator: a maze needs at least 2 rows and 3 columns, not " +
                               std::to_string(rows) + " x " + std::to_string(cols));
}

}  // namespace

MazeGenerator::Maze MazeGenerator::GenerateMaze(int rows, int cols, std::uint32_t seed) {
    CheckSize(rows, cols);
    if (seed == 0)
        seed = static_cast<std::uint32_t>(engine::Random::Range(1, static_cast<int>(SEED_LIMIT) - 1));
    // Seeded once, before the loop: the attempts read on in one stream, so they can differ from
    // each other while the same seed and size repeat the whole series.
    engine::Random::InitState(seed);
    engine::Log::Info("GenerateMaze: seed={}", seed);
    const int target = rows * cols * TARGET_PERCENT / 100;
    Maze best;
    int bestDistance = 0;
    for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
        Maze maze = GenerateMaze(rows, cols);
        const int distance = std::abs(CountCells(maze, rows, cols) - target);
        if (best.empty() || distance < bestDistance) {
            best = std::move(maze);
            bestDistance = distance;
        }
    }
    return best;
}

MazeGenerator::Maze MazeGenerator::GenerateMaze(int rows, int cols) {
    CheckSize(rows, cols);
    Maze maze(static_cast<std::size_t>(rows), std::vector<int>(static_cast<std::size_t>(cols), SQUARE));
    FindPaths(maze, rows, cols, FIRST_PATH_TOP_EMPTY, 0, -1);

    // Big solid blocks would be a wall of numbers: cut a path up from each, biggest first.
    for (int k = 0; k < cols; ++k) {
        // Each pass cuts one block, with at most cols passes. Height leads the search, so 8 × 4 is
        // tried before 7 × 8; 4 × 6 with 24 cells falls under the minimum area, 5 × 5 with 25 just
        // meets it.
        int position = -1;
        for (int m = BLOCK_MAX_SIDE; m >= BLOCK_MIN_SIDE && position < 0; --m) {
            for (int n = BLOCK_MAX_SIDE; n >= BLOCK_MIN_SIDE && position < 0; --n) {
                if (m * n < BLOCK_MIN_AREA) continue;
                position = FindLargeBricksPosition(maze, rows, cols, m, n);
            }
        }
        if (position < 0) break;
        FindPaths(maze, rows, cols, BLOCK_PATH_TOP_EMPTY, position / POSITION_ROW_FACTOR,
                  position % POSITION_ROW_FACTOR);
    }

    // These holes last: ReduceEmptyCells fills only rows 1 to rows − 3, never row 0 or the top
    // row.
    for (int c = 0; c < cols; ++c) {
        if (At(maze, 0, c) == SQUARE && MathUtil::RandomBool(EDGE_EMPTY_PERCENT)) At(maze, 0, c) = EMPTY;
        if (At(maze, rows - 1, c) == SQUARE && MathUtil::RandomBool(EDGE_EMPTY_PERCENT))
            At(maze, rows - 1, c) = EMPTY;
    }

    if (rows >= REFILL_MIN_BOARD && cols >= REFILL_MIN_BOARD) {
        for (int m = rows / 2; m >= REFILL_MIN_SIDE; --m) {
            for (int n = cols / 2; n >= REFILL_MIN_SIDE; --n) {
                // A 3 × 3 hole would get back just its middle cell, so it stays open.
                if (m == REFILL_MIN_SIDE && n == REFILL_MIN_SIDE) continue;
                ReduceEmptyCells(maze, rows, cols, m, n);
            }
        }
    }
    GenerateBombs(maze, rows, cols);
    return maze;
}

int MazeGenerator::CountCells(const Maze& maze, int rows, int cols) {
    int cells = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) cells += At(maze, r, c) != EMPTY ? 1 : 0;
    }
    return cells;
}

void MazeGenerator::FindPaths(Maze& maze, int rows, int cols, int emptyCellsInTopRowsLimit, int startRow,
                              int startCol) {
    if (startCol < 0) startCol = 1 + BellOffset(cols);
    struct Step {
        int row;
        int col;
        int dir;
    };
    std::vector<Step> path;
    for (int attempt = 0; attempt < cols; ++attempt) {
        path.clear();
        At(maze, startRow, startCol) = EMPTY;
        path.push_back({startRow, startCol, DIR_UP});
        Step current = path.back();
        while (!path.empty() && current.row < rows - 1) {
            const int preferred = RandomNextDir(current.dir);
            bool moved = false;
            for (int k = 0; k < DIRECTIONS && !moved; ++k) {
                // The other directions follow the weighted pick in cyclic order: pick 3 tries 3,
                // 4, 0, 1, 2.
                const int dir = (preferred + k) % DIRECTIONS;
                // Zero weight forbids a turn even as a fallback: after up-right only right and up
                // remain, so one diagonal never directly follows another, and a step right is
                // never followed by one left.
                if (P[static_cast<std::size_t>(current.dir)][static_cast<std::size_t>(dir)] == 0) continue;
                const int row = current.row + DR[static_cast<std::size_t>(dir)];
                const int col = current.col + DC[static_cast<std::size_t>(dir)];
                // Only squares are carved, so a path never enters an open cell or a slanted face
                // left by an earlier one.
                if (!Inside(row, col, rows, cols) || At(maze, row, col) != SQUARE) continue;
                At(maze, row, col) = EMPTY;
                path.push_back({row, col, dir});
                current = path.back();
                moved = true;
            }
            // A dead end steps back along the path, one cell per failed try.
            if (!moved) {
                // Cells left behind stay empty in the maze, but once popped they get no slanted
                // faces below. When the path runs out, this attempt ends short of the top row.
                current = path.back();
                path.pop_back();
            }
        }
        // Diagonal steps get slanted faces on the squares beside and below them.
        for (; !path.empty(); path.pop_back()) {
            const Step& step = path.back();
            // A step up-left from (3, 5) to (4, 4) makes (4, 5) RIGHT and (3, 4) LEFT, the two
            // cells that pinch the corner between them; cells already open stay open.
            if (step.dir == DIR_UP_LEFT) {
                SetIfSquare(maze, rows, cols, step.row, step.col + 1, RIGHT);
                SetIfSquare(maze, rows, cols, step.row - 1, step.col, LEFT);
            } else if (step.dir == DIR_UP_RIGHT) {
                SetIfSquare(maze, rows, cols, step.row, step.col - 1, UP);
                SetIfSquare(maze, rows, cols, step.row - 1, step.col, DOWN);
            }
        }
        // Cells opened by earlier paths count too, but the test comes after the carving, so each
        // call carves at least once.
        if (EmptyCellsInRow(maze, rows - 1, cols) >= emptyCellsInTopRowsLimit) return;
        // The shift is 1 to cols − 2, so the next start always differs: with 10 columns, column 8
        // and offset 4 give 13 % 10 = 3.
        startCol = (startCol + 1 + BellOffset(cols)) % cols;
    }
}

int MazeGenerator::FindLargeBricksPosition(const Maze& maze, int rows, int cols, int m, int n) {
    for (int i = 0; i < rows - m; ++i) {
        for (int j = 0; j < cols - n; ++j) {
            if (At(maze, i, j) == SQUARE && BlockIs(maze, i, j, m, n, SQUARE))
                return (j + n / 2) + POSITION_ROW_FACTOR * i;
        }
    }
    return -1;
}

void MazeGenerator::ReduceEmptyCells(Maze& maze, int rows, int cols, int m, int n) {
    for (int i = 0; i < rows - m; ++i) {
        for (int j = 0; j < cols - n; ++j) {
            if (At(maze, i, j) != EMPTY || !BlockIs(maze, i, j, m, n, EMPTY)) continue;
            // A 4 × 5 hole at (0, 0) is filled in rows 1 to 2 and columns 1 to 3; the scan then
            // goes on over the changed maze.
            for (int r = i + 1; r <= i + m - 2; ++r) {
                for (int c = j + 1; c <= j + n - 2; ++c) {
                    // The draw can return any value from LEFT to DOWN, so the triangle types must
                    // stay contiguous in BrickType with these two at the ends.
                    At(maze, r, c) = MathUtil::RandomBool(REFILL_TRIANGLE_PERCENT)
                                         ? MathUtil::RandomRangeInclusive(LEFT, DOWN)
                                         : SQUARE;
                }
            }
        }
    }
}

void MazeGenerator::GenerateBombs(Maze& maze, int rows, int cols) {
    struct CellPos {
        int row;
        int col;
    };
    std::vector<CellPos> candidates;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            if (At(maze, r, c) == SQUARE) candidates.push_back({r, c});
        }
    }
    for (int k = 0; k < MAX_BOMBS && !candidates.empty(); ++k) {
        const CellPos bomb = candidates[static_cast<std::size_t>(
            MathUtil::RandomRangeInclusive(0, static_cast<int>(candidates.size()) - 1))];
        At(maze, bomb.row, bomb.col) = BOMB;
        // Drops the bomb's own cell and its eight neighbours; on a small board the candidates can
        // run out before MAX_BOMBS.
        std::erase_if(candidates, [&bomb](const CellPos& p) {
            return std::abs(p.row - bomb.row) <= 1 && std::abs(p.col - bomb.col) <= 1;
        });
    }
}

int MazeGenerator::RandomNextDir(int cur) {
    return MathUtil::RandomIndex(std::span<const int>(P[static_cast<std::size_t>(cur)]));
}

}  // namespace rebound
