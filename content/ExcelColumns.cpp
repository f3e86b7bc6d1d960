/*
 * Turns the JSON values of one sheet row into int, double and text fields and records a problem
 * for each value that does not fit. Row::Columns calls the overload that matches each field's
 * type, and all of them fetch the value through Value, so an absent or null column changes nothing
 * and is no problem. A misfit does not end the row: the field gets a fallback and the next column
 * is read.
 */
#include "content/ExcelColumns.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <fmt/format.h>

namespace rebound {
namespace {

constexpr double INT_MIN_AS_DOUBLE = static_cast<double>(std::numeric_limits<int>::min());
constexpr double INT_MAX_AS_DOUBLE = static_cast<double>(std::numeric_limits<int>::max());

}  // namespace

const nlohmann::json* ColumnReader::Value(std::string_view name) const {
    const auto it = mRow.find(name);
    if (it == mRow.end() || it->is_null()) return nullptr;
    return &*it;
}

void ColumnReader::Problem(std::string_view name, std::string_view what, const nlohmann::json& value) {
    mProblems.push_back({mRowNumber, fmt::format("column \"{}\" {} ({})", name, what, value.dump())});
}

void ColumnReader::operator()(std::string_view name, int& field) {
    const nlohmann::json* value = Value(name);
    if (!value) return;
    if (value->is_number_integer()) {
        // nlohmann keeps non-negative integers as unsigned; both fit in a signed 64-bit integer here
        // unless they are beyond any int anyway.
        const bool tooBig =
            value->is_number_unsigned() &&
            value->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max());
        // The size test comes first because a huge unsigned value would wrap when read as signed:
        // 18446744073709551615 would turn into -1 and pass the range test.
        const std::int64_t wide = tooBig ? 0 : value->get<std::int64_t>();
        if (tooBig || wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) {
            field = 0;
            Problem(name, "is out of the range of an integer; read as 0", *value);
            return;
        }
        field = static_cast<int>(wide);
        return;
    }
    if (value->is_number_float()) {
        // The range is tested before the cast, since converting a real beyond int's range is
        // undefined. So 3.0 reads as 3, while 3.5 and 1e300 read as 0, and all three are noted as
        // problems.
        const double real = value->get<double>();
        const bool integral =
            std::trunc(real) == real && real >= INT_MIN_AS_DOUBLE && real <= INT_MAX_AS_DOUBLE;
        field = integral ? static_cast<int>(real) : 0;
        Problem(name, integral ? "is a real, not an integer" : "is not an integer; read as 0", *value);
        return;
    }
    field = 0;
    Problem(name, "is not an integer; read as 0", *value);
}

void ColumnReader::operator()(std::string_view name, double& field) {
    const nlohmann::json* value = Value(name);
    if (!value) return;
    if (value->is_number()) {
        field = value->get<double>();
        return;
    }
    field = 0.0;
    Problem(name, "is not a number; read as 0", *value);
}

void ColumnReader::operator()(std::string_view name, std::string& field) {
    const nlohmann::json* value = Value(name);
    if (!value) return;
    if (value->is_string()) {
        field = value->get<std::string>();
        return;
    }
    // dump gives the number as JSON text, so 12 becomes the text 12.
    field = value->is_number() ? value->dump() : std::string();
    Problem(name,
            value->is_number() ? "is a number, not a text; read as its text" : "is not a text; read as empty",
            *value);
}

}  // namespace rebound
