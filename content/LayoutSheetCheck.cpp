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

// The message for one cell's text, or none when the board reads it as meant.
std::optional<std::string> CellFault(std::string_view cell) {
    const std::size_t first = cell.find(BrickGameBase::BrickInfoSplitor);
    const std::optional<int> type = ParseDecimal(cell.substr(0, first));
    if (!type) return std::string("the type is not an integer");
    if (*type < 0) return fmt::format("type {} is negative", *type);
    if (*type == MAX_BRICK_TYPE) return fmt::format("type {} is the end marker, not a brick", MAX_BRICK_TYPE);
    if (first == std::string_view::npos) return std::nullopt;
    const std::string_view rest = cell.substr(first + 1);
    const std::optional<int> count = ParseDecimal(rest.substr(0, rest.find(BrickGameBase::BrickInfoSplitor)));
    if (!count) return std::string("the count is not an integer");
    if (*count < 0) return fmt::format("count {} is negative", *count);
    return std::nullopt;
}

}  // namespace

std::vector<SheetProblem> CheckLayoutLines(const nlohmann::json& lines, int cols) {
    std::vector<SheetProblem> problems;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int rowNumber = static_cast<int>(i) + 1;
        const nlohmann::json& line = lines[i];
        if (line.is_null()) continue;
        if (!line.is_object()) {
            problems.push_back({rowNumber, "is not an object of cells"});
            continue;
        }
        for (int c = 1; c <= cols; ++c) {
            const auto value = line.find(std::to_string(c));
            if (value == line.end() || value->is_null()) continue;
            std::string text;
            if (value->is_string()) {
                text = value->get<std::string>();
            } else if (value->is_number_integer()) {
                text = value->dump();
            } else {
                problems.push_back(
                    {rowNumber,
                     fmt::format("column {}: cell {} is neither text nor an integer", c, value->dump())});
                continue;
            }
            if (text.empty()) continue;
            if (const auto fault = CellFault(text)) {
                problems.push_back({rowNumber, fmt::format("column {}: cell \"{}\": {}", c, text, *fault)});
            }
        }
    }
    return problems;
}

}  // namespace rebound
