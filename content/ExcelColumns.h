#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "content/SheetLoad.h"

namespace rebound {

/// Reads the columns of one sheet row into a row's fields; used as the visitor of `Row::Columns`.
/// A missing column or null leaves the field as it is; a value of the wrong type is noted as a problem
/// of the row and read as 0 (a number in a text column as its text, an integral real as its integer).
class ColumnReader {
public:
    ColumnReader(const nlohmann::json& row, int rowNumber, std::vector<SheetProblem>& problems)
        : mRow(row), mRowNumber(rowNumber), mProblems(problems) {}

    void operator()(std::string_view name, int& field);
    void operator()(std::string_view name, double& field);
    void operator()(std::string_view name, std::string& field);

private:
    const nlohmann::json* Value(std::string_view name) const;
    void Problem(std::string_view name, std::string_view what, const nlohmann::json& value);

    const nlohmann::json& mRow;
    int mRowNumber;
    std::vector<SheetProblem>& mProblems;
};

/// Writes a row's fields as one JSON object, members in column order.
class ColumnWriter {
public:
    explicit ColumnWriter(nlohmann::ordered_json& out) : mOut(out) {}

    template <typename Field>
    void operator()(std::string_view name, const Field& field) {
        mOut[std::string(name)] = field;
    }

private:
    nlohmann::ordered_json& mOut;
};

}  // namespace rebound
