// The boards of the generated modes, built through the board's own brick creation.

#include <vector>

#include "board/BrickGameBase.h"
#include "board/generation/MazeGenerator.h"
#include "board/generation/OneShotNumbers.h"

namespace rebound {
namespace {

/// The maze leaves the lowest board rows free, so the single shot has room to spread.
constexpr int ONE_SHOOT_FIRST_ROW = 4;

}  // namespace

void BrickGameBase::GenerateBricksForClassicMode() {
    mBricks.assign(static_cast<std::size_t>(m_Rows),
                   std::vector<Brick*>(static_cast<std::size_t>(m_Cols), nullptr));
    mVisibleRowsTop = m_Rows - 1;
    mClassicRows.Reset(m_Cols);
    // The first row starts in sight; every later one enters above it with a move-down.
    GenerateOneRowBricks(mVisibleRowsTop - 1);
}

void BrickGameBase::GenerateOneRowBricks(int r) {
    mClassicFreeCells.assign(static_cast<std::size_t>(m_Cols), false);
    for (int c = 0; c < m_Cols; ++c)
        mClassicFreeCells[static_cast<std::size_t>(c)] = BrickAt(r, c) == nullptr;
    const auto& row = mClassicRows.NextRow(mRounds, mClassicFreeCells);
    for (int c = 0; c < m_Cols; ++c) {
        const ClassicRowGenerator::Cell& cell = row[static_cast<std::size_t>(c)];
        if (cell.type > 0) GenerateBrick(cell.type, r, c, cell.number);
    }
}

void BrickGameBase::GenerateBricksForOneShootMode() {
    mBricks.assign(static_cast<std::size_t>(m_Rows),
                   std::vector<Brick*>(static_cast<std::size_t>(m_Cols), nullptr));
    mVisibleRowsTop = m_Rows - 1;
    const int rows = mVisibleRowsTop - ONE_SHOOT_FIRST_ROW;
    const MazeGenerator::Maze maze = MazeGenerator::GenerateMaze(rows, m_Cols, 0);
    const std::vector<int> numbers = OneShotNumbers::Draw(MazeGenerator::CountCells(maze, rows, m_Cols));
    std::size_t next = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < m_Cols; ++c) {
            const int type = maze[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            if (type != 0) GenerateBrick(type, r + ONE_SHOOT_FIRST_ROW, c, numbers[next++]);
        }
    }
}

}  // namespace rebound
