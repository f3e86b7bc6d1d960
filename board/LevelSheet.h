#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rebound {

/// One cell of a level sheet: "type;count[;ignored…]".
struct BrickInfo {
    int type = 0;
    int count = 0;

    bool operator==(const BrickInfo&) const = default;
};

/// A level layout sheet: {"excel": [line, …]}, the first line the top of the level, each line an object
/// keyed "1" … "11" by column + 1.
class LevelSheet {
public:
    /// The most lines a level may have. The board builds a brick for every cell when the game starts, and
    /// a brick with its nodes, collider and looks takes a few kilobytes: 500 lines of 11 columns stay
    /// within some tens of megabytes (the longest shipped level has 20 lines), where a sheet of 10^5
    /// lines ran the game out of memory.
    static constexpr int MAX_LINES = 500;

    /// Reads the sheet text, keeping columns 0 … cols − 1. Returns none and sets error when the text is not
    /// JSON, nests too deeply, is longer than a sheet may be, or has no "excel" array or too many lines.
    static std::optional<LevelSheet> Parse(std::string_view text, int cols, std::string* error = nullptr);

    /// Reads the line objects of a sheet's "excel" array; none, with error set, beyond MAX_LINES lines.
    static std::optional<LevelSheet> FromRows(const nlohmann::json& rows, int cols,
                                              std::string* error = nullptr);

    /// Splits a cell at ';' and reads type and count; a field that is absent or not a decimal integer is 0.
    static BrickInfo ParseCell(std::string_view cell);
    /// A decimal integer with optional sign and surrounding blanks, within int range; anything else is 0.
    static int ParseField(std::string_view field);

    int LineCount() const { return static_cast<int>(mLines.size()); }
    /// Cell of a sheet line (0 = the top line); an empty cell reads as type 0.
    const BrickInfo& Cell(int line, int col) const;

private:
    std::vector<std::vector<BrickInfo>> mLines;
};

}  // namespace rebound
