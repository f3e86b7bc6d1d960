/*
 * Builds one row at a time: special bricks and plain ones are placed from the left, shuffled
 * across the columns, then given numbers and filtered by the free columns. Two countdowns carried
 * from row to row decide when a ray brick or doubled numbers come, so Reset must come first and
 * NextRow should run once per row.
 */
#include "board/generation/ClassicRowGenerator.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <stdexcept>

#include "board/BrickType.h"
#include "board/generation/MathUtil.h"

namespace rebound {
namespace {

constexpr int MAX_STAGE = static_cast<int>(ClassicRowGenerator::CModeN_Min.size()) - 1;
// Triangles are drawn as a random number between these two, so each BrickType value in between
// must be a triangle.
constexpr int FIRST_TRIANGLE = static_cast<int>(BrickType::Left);
constexpr int LAST_TRIANGLE = static_cast<int>(BrickType::Down);

}  // namespace

int ClassicRowGenerator::Stage(int rounds) {
    return std::clamp(rounds / ROUNDS_PER_STAGE, 0, MAX_STAGE);
}

void ClassicRowGenerator::Reset(int cols) {
    if (cols < 1) throw std::logic_error("ClassicRowGenerator::Reset: a row needs at least one column");
    mCModeNewRow.assign(static_cast<std::size_t>(cols), 0);
    mCells.assign(static_cast<std::size_t>(cols), Cell{});
    mRowsForProp = 0;
    mRowsForDouble = 0;
}

const std::vector<ClassicRowGenerator::Cell>& ClassicRowGenerator::NextRow(
    int rounds, const std::vector<bool>& freeCells) {
    const int cols = static_cast<int>(mCModeNewRow.size());
    if (cols == 0) throw std::logic_error("ClassicRowGenerator::NextRow before Reset");
    if (static_cast<int>(freeCells.size()) != cols)
        throw std::logic_error("ClassicRowGenerator::NextRow: freeCells must have one entry per column");

    const int stage = Stage(rounds);
    // A board narrower than the tables fills at most every column.
    const int n = std::min(MathUtil::RandomRangeInclusive(CModeN_Min[static_cast<std::size_t>(stage)],
                                                          CModeN_Max[static_cast<std::size_t>(stage)]),
                           cols);

    std::fill(mCModeNewRow.begin(), mCModeNewRow.end(), 0);
    mCModeNewRow[0] = static_cast<int>(BrickType::AddBall);

    // The new gap is counted down in the same row: a 3 drawn here puts the ray brick in the second
    // row after this one.
    if (mRowsForProp < 1) mRowsForProp = MathUtil::RandomIndex(CModePropRoundsProbabilities);
    int next = 1;
    if (--mRowsForProp == 0 && cols > 1) {
        mCModeNewRow[1] =
            CModePropItems[static_cast<std::size_t>(MathUtil::RandomIndex(CModePropItemProbabilities))];
        next = 2;
    }

    if (mRowsForDouble < 1) mRowsForDouble = MathUtil::RandomRangeInclusive(DOUBLE_GAP_MIN, DOUBLE_GAP_MAX);
    int doubled = 0;
    if (--mRowsForDouble == 0) {
        // Up to round 59 this gives 1; round 60 gives ceil(61 / 60) = 2.
        const int most = static_cast<int>(std::ceil((rounds + 1.0) / ROUNDS_PER_DOUBLED_BRICK));
        doubled = MathUtil::RandomRangeInclusive(1, most);
    }

    // The special bricks count towards n, so n = 4 with a ray brick leaves two plain ones.
    for (int i = next; i < n; ++i) {
        mCModeNewRow[static_cast<std::size_t>(i)] =
            MathUtil::RandomBool(CModeTrianglePercent)
                ? MathUtil::RandomRangeInclusive(FIRST_TRIANGLE, LAST_TRIANGLE)
                : static_cast<int>(BrickType::Square);
    }
    MathUtil::RandomShuffle(std::span<int>(mCModeNewRow));

    // The first bricks from the left carry the doubled number, special bricks included (they show none).
    const int number = rounds + 1;
    for (int c = 0; c < cols; ++c) {
        Cell& cell = mCells[static_cast<std::size_t>(c)];
        const int type = mCModeNewRow[static_cast<std::size_t>(c)];
        // A brick shuffled onto a blocked column is dropped, not moved, and uses up no doubling.
        if (!freeCells[static_cast<std::size_t>(c)] || type <= 0) {
            cell = {};
            continue;
        }
        cell.type = type;
        cell.number = --doubled >= 0 ? number * 2 : number;
    }
    return mCells;
}

}  // namespace rebound
