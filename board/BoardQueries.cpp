/*
 * Answers questions about the brick grid. The brick queries each fill a list taken from
 * mBrickListPool, and the caller owes it back through ReleaseBrickList once done.
 * RandomGetEmptyPositions works on two member vectors instead, so its result holds only until the
 * next call. Rows are scanned upwards from row 0, the bottom one.
 */
#include <algorithm>

#include "board/Brick.h"
#include "board/BrickGame.h"
#include "engine/core/Random.h"

namespace rebound {

// Taking the smaller count keeps row loops inside the grid even if m_Rows is larger.
int BrickGame::QueryRowCount() const {
    return std::min(m_Rows, GridRowCount());
}

void BrickGame::ReleaseBrickList(BrickList& list) {
    mBrickListPool.Release(list);
}

BrickList& BrickGame::GetBricksByRow(int row) {
    BrickList& list = mBrickListPool.Acquire();
    if (row < 0 || row >= GridRowCount()) return list;
    for (Brick* brick : mBricks[static_cast<std::size_t>(row)]) {
        if (brick) list.Add(brick);
    }
    return list;
}

BrickList& BrickGame::GetBricksByCol(int col) {
    BrickList& list = mBrickListPool.Acquire();
    for (int r = 0; r < QueryRowCount(); ++r) {
        if (Brick* brick = BrickAt(r, col)) list.Add(brick);
    }
    return list;
}

BrickList& BrickGame::GetAllBricks() {
    BrickList& list = mBrickListPool.Acquire();
    for (int r = 0; r < QueryRowCount(); ++r) {
        for (Brick* brick : mBricks[static_cast<std::size_t>(r)]) {
            if (brick) list.Add(brick);
        }
    }
    return list;
}

// X runs over rows and Y over columns here. The halves are whole numbers: around row 5, a rangeX
// of 3 covers rows 4 to 6, and 4 covers rows 3 to 7. Clamping trims a window that hangs over the
// edge.
BrickList& BrickGame::GetBricksByRange(int centerX, int centerY, int rangeX, int rangeY) {
    BrickList& list = mBrickListPool.Acquire();
    const int n = QueryRowCount();
    // Without rows the upper bound n - 1 would be -1, below the lower bound, which std::clamp does
    // not allow.
    if (n <= 0) return list;
    const int rowFrom = std::clamp(centerX - rangeX / 2, 0, n - 1);
    const int rowTo = std::clamp(centerX + rangeX / 2, 0, n - 1);
    const int colFrom = std::clamp(centerY - rangeY / 2, 0, m_Cols - 1);
    const int colTo = std::clamp(centerY + rangeY / 2, 0, m_Cols - 1);
    for (int r = rowFrom; r <= rowTo; ++r) {
        for (int c = colFrom; c <= colTo; ++c) {
            if (Brick* brick = BrickAt(r, c)) list.Add(brick);
        }
    }
    return list;
}

// Collects live bricks until lastRowNum rows are counted; reduceRow ends as the highest row that
// gave one and stays untouched if none did. Asked for 2 with rays in row 0, a normal brick in row
// 1 and row 2 empty, it adds the rays for free, counts row 1, then counts the empty row 2 and
// leaves reduceRow at 1.
BrickList& BrickGame::GetLastRowBricks(int lastRowNum, int& reduceRow) {
    BrickList& list = mBrickListPool.Acquire();
    int wanted = lastRowNum;
    bool onlySpecialSoFar = true;
    for (int r = 0; r < QueryRowCount() && wanted > 0; ++r) {
        bool counted = false;
        for (Brick* brick : mBricks[static_cast<std::size_t>(r)]) {
            if (brick && !brick->erased) {
                list.Add(brick);
                reduceRow = r;
                if (!counted) {
                    counted = true;
                    --wanted;
                }
                if (!IsPassOverType(brick->m_Type)) onlySpecialSoFar = false;
            } else if (!onlySpecialSoFar && !counted) {
                counted = true;
                --wanted;
            }
        }
        // A bottom row of nothing but rays, add-ball and change-direction bricks does not count as a row.
        if (onlySpecialSoFar && counted) ++wanted;
    }
    return list;
}

BrickList& BrickGame::GetMaxBricksInCol(bool& needMoveDown) {
    BrickList& best = mBrickListPool.Acquire();
    BrickList& scratch = mBrickListPool.Acquire();
    const auto counts = [](const Brick* brick) {
        return brick && !brick->erased && !IsPassOverType(brick->m_Type);
    };
    needMoveDown = true;
    for (int c = 0; c < m_Cols; ++c) {
        scratch.Clear();
        for (int r = 0; r < QueryRowCount(); ++r) {
            Brick* brick = BrickAt(r, c);
            if (counts(brick)) scratch.Add(brick);
        }
        if (c < m_Cols - 1 && scratch.Count() > 0) needMoveDown = false;
        // The strict comparison lets the leftmost of equal columns win. Swapping the contents
        // keeps both pooled lists in use, so scratch can still be released below.
        if (scratch.Count() > best.Count()) std::swap(best.bricks, scratch.bricks);
    }
    ReleaseBrickList(scratch);
    return best;
}

const std::vector<std::pair<int, int>>& BrickGame::RandomGetEmptyPositions(int posNum, int minRow,
                                                                           int maxRow) {
    mEmptyCells.clear();
    mEmptyResult.clear();
    const int top = std::min(maxRow, QueryRowCount());
    for (int r = std::max(minRow, 0); r < top; ++r) {
        for (int c = 0; c < m_Cols; ++c) {
            if (!BrickAt(r, c)) mEmptyCells.emplace_back(r, c);
        }
    }
    while (posNum > 0 && !mEmptyCells.empty()) {
        const int pick = engine::Random::Range(0, static_cast<int>(mEmptyCells.size()) - 1);
        mEmptyResult.push_back(mEmptyCells[static_cast<std::size_t>(pick)]);
        // A drawn cell leaves the candidates, so no position comes twice; when they run out, fewer
        // than posNum are returned.
        mEmptyCells.erase(mEmptyCells.begin() + pick);
        --posNum;
    }
    return mEmptyResult;
}

}  // namespace rebound
