#pragma once

#include <array>
#include <vector>

namespace rebound {

/// The rows of the endless Classic mode: how many cells a new row fills, which one adds a ball, when a
/// ray brick comes and which bricks carry twice the round's number, all stepping up every few rounds.
/// The board owns one and resets it with every Classic game.
class ClassicRowGenerator {
public:
    /// Least and most cells a new row fills, by stage.
    static constexpr std::array<int, 13> CModeN_Min{4, 4, 5, 5, 5, 6, 6, 6, 6, 6, 6, 6, 7};
    static constexpr std::array<int, 13> CModeN_Max{7, 7, 7, 8, 9, 8, 7, 10, 9, 10, 11, 11, 11};
    /// Weights of the gap in rows between two rows with a ray brick: 3, 4, 5 or 6.
    static constexpr std::array<int, 7> CModePropRoundsProbabilities{0, 0, 0, 10, 40, 40, 10};
    static constexpr std::array<int, 3> CModePropItemProbabilities{60, 20, 20};
    /// HorizontalRay, VerticalRay, CrossRay.
    static constexpr std::array<int, 3> CModePropItems{7, 8, 14};
    static constexpr int CModeTrianglePercent = 25;

    static constexpr int ROUNDS_PER_STAGE = 5;
    static constexpr int DOUBLE_GAP_MIN = 3;
    static constexpr int DOUBLE_GAP_MAX = 5;
    /// Every this many rounds a doubled row may double one brick more.
    static constexpr int ROUNDS_PER_DOUBLED_BRICK = 60;

    /// A cell of the generated row: the brick type to create (0: none) and its number.
    struct Cell {
        int type = 0;
        int number = 0;
        bool operator==(const Cell&) const = default;
    };

    /// min(rounds / 5, 12): the tables step every five rounds and stay at their last entry from round 60.
    static int Stage(int rounds);

    /// A new game of cols columns: an empty row and both counters at 0.
    void Reset(int cols);
    /// The row that enters after `rounds` completed rounds. Only the columns that freeCells marks get a
    /// brick; the others read as type 0. The result is reused by the next call.
    const std::vector<Cell>& NextRow(int rounds, const std::vector<bool>& freeCells);

    /// The row being built, by column, before numbers.
    std::vector<int> mCModeNewRow;
    /// Rows left until the next ray brick.
    int mRowsForProp = 0;
    /// Rows left until the next row with doubled numbers.
    int mRowsForDouble = 0;

private:
    std::vector<Cell> mCells;
};

}  // namespace rebound
