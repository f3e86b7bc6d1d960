/*
 * Reads sheets into typed tables, writes tables out as JSON, and holds the one shared table of
 * each of the six row types. LoadData fills a separate dictionary and moves it into dataMap only
 * at the end, so a failed read cannot leave a half-filled table. Reading and writing both go
 * through Row::Columns, with ColumnReader or ColumnWriter as the visitor, so a column listed there
 * is covered in both directions.
 */
#include "content/ExcelData.h"

#include <nlohmann/json.hpp>

#include "content/BallSkinData.h"
#include "content/EffectData.h"
#include "content/ExcelColumns.h"
#include "content/ItemData.h"
#include "content/LevelData.h"
#include "content/ShopData.h"
#include "content/SkillData.h"
#include "engine/core/Log.h"
#include "ui/ResourceManager.h"

namespace rebound {

template <typename Row>
SheetLoad ExcelData<Row>::LoadData() {
    SheetLoad result;
    nlohmann::json rows;
    try {
        rows = ResourceManager::LoadSheet(fileName);
    } catch (const ResourceNotFoundError& error) {
        engine::Log::Error("ExcelData Cannot load json file: {} ({})", fileName, error.what());
        result.problems.push_back({0, "the sheet is missing"});
        return result;
    } catch (const ResourceFormatError& error) {
        engine::Log::Error("ExcelData Cannot load json file: {} ({})", fileName, error.what());
        result.problems.push_back({0, error.what()});
        return result;
    }

    // Says only that the sheet itself was read; rows may still be skipped below.
    result.loaded = true;
    OrderedDictionary<int, Row> loaded;
    loaded.Reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Counts skipped rows too, so the number matches the place in the sheet: rows[0] is row 1.
        const int rowNumber = static_cast<int>(i) + 1;
        const nlohmann::json& value = rows[i];
        if (!value.is_object()) {
            result.problems.push_back({rowNumber, "is not an object; skipped"});
            continue;
        }
        if (!value.contains("id")) result.problems.push_back({rowNumber, "has no id; read as 0"});
        Row row;
        // Has to run before the repeat test, because it fills in row.id. Column faults of a row
        // that is then skipped as a repeat stay in the result.
        Row::Columns(row, ColumnReader(value, rowNumber, result.problems));
        if (loaded.Contains(row.id)) {
            result.problems.push_back({rowNumber, "repeats id " + std::to_string(row.id) + "; skipped"});
            continue;
        }
        loaded.Set(row.id, std::move(row));
        // Added only for rows that are kept, so that entry i belongs to the i-th row of dataMap;
        // the validator pairs them that way.
        result.rowNumbers.push_back(rowNumber);
    }
    // The old rows are replaced here, so a pointer taken from Find before a reload must not be
    // used after it.
    dataMap = std::move(loaded);
    for (const SheetProblem& problem : result.problems) {
        engine::Log::Warning("ExcelData {} row {}: {}", fileName, problem.row, problem.message);
    }
    return result;
}

template <typename Row>
nlohmann::ordered_json ExcelData<Row>::ToJson() const {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const auto& [id, row] : dataMap) {
        nlohmann::ordered_json& out = rows.emplace_back(nlohmann::ordered_json::object());
        Row::Columns(row, ColumnWriter(out));
    }
    return rows;
}

// The member templates are defined in this source file, so each row type needs its instantiation
// here; a new table without one would not link.
template class ExcelData<LevelData>;
template class ExcelData<ItemData>;
template class ExcelData<SkillData>;
template class ExcelData<EffectData>;
template class ExcelData<BallSkinData>;
template class ExcelData<ShopData>;

// Each table is made on first use and lives for the whole process.
ExcelData<LevelData>& LevelData::Instance() {
    // Construction sets just the sheet name. The table stays empty until LoadData is called on it,
    // and the same holds for the tables below.
    static ExcelData<LevelData> table{std::string(SHEET)};
    return table;
}
ExcelData<ItemData>& ItemData::Instance() {
    static ExcelData<ItemData> table{std::string(SHEET)};
    return table;
}
ExcelData<SkillData>& SkillData::Instance() {
    static ExcelData<SkillData> table{std::string(SHEET)};
    return table;
}
ExcelData<EffectData>& EffectData::Instance() {
    static ExcelData<EffectData> table{std::string(SHEET)};
    return table;
}
ExcelData<BallSkinData>& BallSkinData::Instance() {
    static ExcelData<BallSkinData> table{std::string(SHEET)};
    return table;
}
ExcelData<ShopData>& ShopData::Instance() {
    static ExcelData<ShopData> table{std::string(SHEET)};
    return table;
}

}  // namespace rebound
