/*
 * Checks a level layout sheet and collects the faults of the whole sheet instead of stopping at
 * the first. CheckLayoutLines walks the lines, ColumnOf judges each key, and ReadCell judges the
 * text of each cell. A faulty line, key or cell is reported and passed over, so a cell gives at
 * most one problem. The same walk counts the bricks to clear, leaving out cells that were refused.
 */
#include "content/LayoutSheetCheck.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <optional>
#include <string>
#include <string_view>

#include "board/BrickGameBase.h"
#include "board/BrickType.h"
#include "content/DecimalText.h"

namespace rebound {
namespace {

// The type a sheet writes for a gear brick that starts open.
constexpr int OPEN_GEAR = 19;

/// The kinds whose bricks show a number, take hits and count for the win; the others ignore their count.
bool IsNumbered(int type) {
    // 19 lies beyond the end marker 18, so it is answered before the number is treated as a
    // BrickType.
    if (type == OPEN_GEAR) return true;
    const auto kind = static_cast<BrickType>(type);
    return !IsPassThroughType(kind) && kind != BrickType::HorizontalBomb && kind != BrickType::VerticalBomb;
}

struct Cell {
    int type = 0;
    int count = 0;
};

// The cell as the board reads it, or the message for a cell it would not read as meant.
std::optional<std::string> ReadCell(std::string_view cell, Cell& out) {
    // Without a splitter the whole cell is the type and the count stays 0. With fields 1, 20 and 5
    // the type is 1, the count is 20 and the 5 is dropped.
    const std::size_t first = cell.find(BrickGameBase::BrickInfoSplitor);
    const std::optional<int> type = ParseDecimal(cell.substr(0, first));
    if (!type) return std::string("the type is not an integer");
    if (*type < 0) return fmt::format("type {} is negative", *type);
    // 18 needs its own test because the next one lets through everything up to 19; 20 is the first
    // type refused there.
    if (*type == MAX_BRICK_TYPE) return fmt::format("type {} is the end marker, not a brick", MAX_BRICK_TYPE);
    if (*type > OPEN_GEAR)
        return fmt::format("type {} is not a brick type (1..{}, or {} for an open gear)", *type,
                           MAX_BRICK_TYPE - 1, OPEN_GEAR);
    out.type = *type;
    if (first != std::string_view::npos) {
        const std::string_view rest = cell.substr(first + 1);
        const std::optional<int> count =
            ParseDecimal(rest.substr(0, rest.find(BrickGameBase::BrickInfoSplitor)));
        if (!count) return std::string("the count is not an integer");
        if (*count < 0) return fmt::format("count {} is negative", *count);
        out.count = *count;
    }
    // Type 0 and the kinds without a number skip the limits below, so a count of 5000 passes for
    // them. The count must still be an integer that is not negative, as that was tested above.
    if (out.type == 0 || !IsNumbered(out.type)) return std::nullopt;
    if (out.count == 0)
        return fmt::format("a numbered brick of type {} needs a count of 1 or more", out.type);
    if (out.count > MAX_BRICK_NUMBER) return fmt::format("count {} is above {}", out.count, MAX_BRICK_NUMBER);
    return std::nullopt;
}

/// The column of a key written as the board expects it: "1" to cols, no sign, blanks or leading zeros.
std::optional<int> ColumnOf(const std::string& key, int cols) {
    // Two digits at most, so the sum below cannot overflow. "12" goes from 1 to 1 * 10 + 2 = 12,
    // which is then refused if cols is 11; "0" and "07" fail here on their first character.
    if (key.empty() || key.size() > 2 || key.front() == '0') return std::nullopt;
    int column = 0;
    for (const char ch : key) {
        if (ch < '0' || ch > '9') return std::nullopt;
        column = column * 10 + (ch - '0');
    }
    if (column < 1 || column > cols) return std::nullopt;
    return column;
}

}  // namespace

// lines must be an array. A null has size 0 and gives an empty result, but indexing a non-empty
// object or a single value throws.
LayoutCheck CheckLayoutLines(const nlohmann::json& lines, int cols) {
    LayoutCheck check;
    if (lines.size() > static_cast<std::size_t>(MAX_LAYOUT_LINES)) {
        // Row 0 stands for the sheet as a whole, since lines are numbered from 1. The lines are
        // still checked after this, including those above the limit.
        check.problems.push_back({0, fmt::format("has {} lines, more than the {} a level may have",
                                                 lines.size(), MAX_LAYOUT_LINES)});
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int rowNumber = static_cast<int>(i) + 1;
        // The bottom is the last entry even when it is null; an iron brick on the line above it is
        // then not reported.
        const bool bottom = i + 1 == lines.size();
        const nlohmann::json& line = lines[i];
        // A null line is an empty line, just as a null or empty cell below is an empty place;
        // neither is a fault.
        if (line.is_null()) continue;
        if (!line.is_object()) {
            check.problems.push_back({rowNumber, "is not an object of cells"});
            continue;
        }
        for (const auto& [key, value] : line.items()) {
            const std::optional<int> c = ColumnOf(key, cols);
            if (!c) {
                check.problems.push_back(
                    {rowNumber, fmt::format("key \"{}\" is not a column \"1\"..\"{}\"", key, cols)});
                continue;
            }
            if (value.is_null()) continue;
            std::string text;
            if (value.is_string()) {
                text = value.get<std::string>();
            } else if (value.is_number_integer()) {
                // A bare integer becomes a cell with a type and no count: 7 reads as "7". A
                // numbered type written this way is therefore reported as lacking its count. A
                // value such as 7.0 is not an integer in JSON terms and goes to the branch below.
                text = value.dump();
            } else {
                check.problems.push_back(
                    {rowNumber,
                     fmt::format("column {}: cell {} is neither text nor an integer", *c, value.dump())});
                continue;
            }
            if (text.empty()) continue;
            Cell cell;
            if (const auto fault = ReadCell(text, cell)) {
                check.problems.push_back(
                    {rowNumber, fmt::format("column {}: cell \"{}\": {}", *c, text, *fault)});
                continue;
            }
            if (IsNumbered(cell.type) && cell.count > 0) ++check.clearTargets;
            if (bottom && cell.type == static_cast<int>(BrickType::Iron)) {
                check.problems.push_back(
                    {rowNumber,
                     fmt::format("column {}: an iron brick on the bottom line can never be cleared", *c)});
            }
        }
    }
    return check;
}

}  // namespace rebound
