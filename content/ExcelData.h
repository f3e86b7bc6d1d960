#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <utility>

#include "content/SheetLoad.h"
#include "services/OrderedDictionary.h"

namespace rebound {

/// One content table: the rows of the sheet "Excel2Json/" + fileName, keyed by their `id` and kept in
/// sheet order, so queries that return several rows return them as the designer listed them.
///
/// The row type lists its columns through `Row::Columns(row, visit)`, which calls visit(name, field)
/// for `id` and every column in table order; reading, validation and the content dump all follow it.
/// A missing column leaves its field at 0 or empty and extra keys are ignored.
///
/// Failures never stop the game: a missing or unreadable sheet leaves the table as it was, a row that is
/// not an object is skipped, a repeated id keeps the first row with it, and a value of the wrong type
/// reads as 0 (a number in a text column as its text). Each fault is logged as one line and returned to
/// the caller, which is how the validator reports it.
template <typename Row>
class ExcelData {
public:
    explicit ExcelData(std::string sheetName) : fileName(std::move(sheetName)) {}

    /// The sheet name, for example "Item_Sheet1".
    const std::string fileName;
    /// id → row, in sheet order.
    OrderedDictionary<int, Row> dataMap;

    /// Reads the sheet through the resource store; on success its rows replace the table's.
    SheetLoad LoadData();
    /// A new, empty row of this table.
    Row GetAloneData() const { return Row{}; }
    /// The row with this id, or none.
    const Row* Find(int id) const { return dataMap.Find(id); }
    /// Empties the table; for tests.
    void Clear() { dataMap = {}; }
    /// The rows in sheet order as JSON objects with `id` and the columns in table order.
    nlohmann::ordered_json ToJson() const;
};

}  // namespace rebound
