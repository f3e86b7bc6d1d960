/*
 * Turns the JSON text of a level layout into a grid of brick types and counts. Parse checks the
 * text as a whole and passes its "excel" array to FromRows, which lays out a full row of empty
 * cells for a line and then fills in the columns the line object names. Cell texts go through
 * ParseCell and ParseField, where bad input becomes 0. So damage inside a line costs that line or
 * cell, while damage to the envelope yields no sheet and a message.
 */
#include "board/LevelSheet.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <stdexcept>

#include "board/BrickGameBase.h"
#include "engine/core/Log.h"
#include "engine/resources/JsonText.h"
#include "ui/ResourceManager.h"

namespace rebound {
namespace {

std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// Numbers are read as their text so that 12 and "12" mean the same cell; a float like 1.5 then fails
// to read as an integer and counts as 0, as any other unreadable field does.
std::string CellText(const nlohmann::json& value) {
    if (value.is_null()) return {};
    if (value.is_string()) return value.get<std::string>();
    return value.dump();
}

}  // namespace

int LevelSheet::ParseField(std::string_view field) {
    field = Trim(field);
    // std::from_chars takes a leading minus but not a plus, so the plus is removed by hand.
    if (!field.empty() && field.front() == '+') field.remove_prefix(1);
    if (field.empty()) return 0;
    int value = 0;
    const char* end = field.data() + field.size();
    const auto [ptr, ec] = std::from_chars(field.data(), end, value);
    // The whole field must be consumed: "12a" stops at the "a" and gives 0, and so does a number
    // beyond int range.
    if (ec != std::errc() || ptr != end) return 0;
    return value;
}

// For "7;20;x" the type is 7, the rest is "20;x" and the count is 20; a plain "7" has count 0.
BrickInfo LevelSheet::ParseCell(std::string_view cell) {
    BrickInfo info;
    const std::size_t first = cell.find(BrickGameBase::BrickInfoSplitor);
    info.type = ParseField(cell.substr(0, first));
    if (first == std::string_view::npos) return info;
    std::string_view rest = cell.substr(first + 1);
    info.count = ParseField(rest.substr(0, rest.find(BrickGameBase::BrickInfoSplitor)));
    return info;
}

std::optional<LevelSheet> LevelSheet::Parse(std::string_view text, int cols, std::string* error) {
    const auto fail = [&](std::string message) -> std::optional<LevelSheet> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    // Checked before parsing, so an oversized text costs no parse.
    if (text.size() > ResourceManager::MAX_SHEET_BYTES) {
        return fail("the sheet is " + std::to_string(text.size()) + " bytes long; a sheet holds at most " +
                    std::to_string(ResourceManager::MAX_SHEET_BYTES));
    }
    std::string why;
    const nlohmann::json doc = engine::ParseJson(text, &why);
    if (doc.is_discarded()) return fail("the sheet " + why);
    if (!doc.is_object() || !doc.contains("excel") || !doc["excel"].is_array()) {
        return fail("the sheet has no \"excel\" array");
    }
    return FromRows(doc["excel"], cols, error);
}

std::optional<LevelSheet> LevelSheet::FromRows(const nlohmann::json& lines, int cols, std::string* error) {
    LevelSheet sheet;
    // A direct caller passing something other than an array gets a sheet of no lines, not an
    // error.
    if (!lines.is_array()) return sheet;
    if (lines.size() > static_cast<std::size_t>(MAX_LINES)) {
        if (error) {
            *error = "the sheet has " + std::to_string(lines.size()) + " lines; a board holds at most " +
                     std::to_string(MAX_LINES);
        }
        return std::nullopt;
    }
    sheet.mLines.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The row is added at full width before its line is looked at, so skipped lines and absent
        // columns keep their place as empty cells.
        std::vector<BrickInfo>& cells =
            sheet.mLines.emplace_back(static_cast<std::size_t>(cols > 0 ? cols : 0));
        const nlohmann::json& line = lines[i];
        if (!line.is_object()) {
            if (!line.is_null())
                engine::Log::Warning("LevelSheet line {} is not an object; read as empty", i + 1);
            continue;
        }
        for (int c = 0; c < cols; ++c) {
            const auto it = line.find(std::to_string(c + 1));
            if (it == line.end()) continue;
            const std::string value = CellText(*it);
            if (!value.empty()) cells[static_cast<std::size_t>(c)] = ParseCell(value);
        }
    }
    return sheet;
}

const BrickInfo& LevelSheet::Cell(int line, int col) const {
    // at() throws std::out_of_range for a bad index; a negative one becomes a huge unsigned value
    // and throws too.
    return mLines.at(static_cast<std::size_t>(line)).at(static_cast<std::size_t>(col));
}

}  // namespace rebound
