/*
 * Keeps a player's gift record in step with the gift sheet. The constructor reads the sheet, gives
 * DesktopCashReward a lookup into it, and restores the stored record or makes a new one.
 * GetLevelGift then picks a row and hands its index to the caller, and OnLevelGiftGot takes that
 * index back once the gift is paid. The choosing and booking are done by FairmoonGiftRules on the
 * record held here, which is saved after each of them.
 */
#include "content/FairmoonConfigManager.h"

#include <nlohmann/json.hpp>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "services/GameData.h"
#include "services/desktop/DesktopCashReward.h"
#include "ui/ResourceManager.h"

namespace rebound {
namespace {

// Held by pointer so that ResetForTests can destroy the manager and the next Instance() builds
// another; a plain static object would stay for the whole run.
std::unique_ptr<FairmoonConfigManager>& Current() {
    static std::unique_ptr<FairmoonConfigManager> manager;
    return manager;
}

// A column that is absent reads as 0, but text where a number belongs throws, and one such cell
// costs the whole table.
std::vector<FairmoonGiftRow> LoadRows() {
    std::vector<FairmoonGiftRow> rows;
    try {
        for (const nlohmann::json& cell : ResourceManager::LoadSheet(FairmoonConfigManager::SHEET)) {
            FairmoonGiftRow row;
            row.id = cell.value("id", 0);
            row.daily_limit = cell.value("daily_limit", 0);
            row.total_limit = cell.value("total_limit", 0);
            row.value = cell.value("value", 0.0);
            row.is_cash = cell.value("is_cash", 0);
            row.active_day = cell.value("active_day", 0);
            row.pool = cell.value("pool", 0);
            rows.push_back(row);
        }
    } catch (const std::exception& e) {
        // No table: no gift is ever available, and every tag level pays the id for none.
        engine::Log::Warning("FairmoonConfigManager {}: {}", FairmoonConfigManager::SHEET, e.what());
        // Drops the rows read before the fault, so a half-read table is never used.
        rows.clear();
    }
    return rows;
}

// The key names must match those in FromJson, which needs each of them. Renaming one here makes
// the records already stored unreadable, and they are then replaced by new ones.
nlohmann::json ToJson(const FairmoonConfigRecord& record) {
    nlohmann::json items = nlohmann::json::array();
    for (const auto& item : record.items) {
        items.push_back({{"id", item.id},
                         {"dailyRest", item.dailyRest},
                         {"totalRest", item.totalRest},
                         {"weightedValue", item.weightedValue}});
    }
    return {{"items", items},
            {"visitDateString", record.visitDateString},
            {"startDateString", record.startDateString},
            {"activeDays", record.activeDays},
            {"chosenPool", record.chosenPool},
            {"indexes", record.indexes}};
}

// All or nothing: with exceptions turned off, text that does not parse gives a value that is not
// an object, and a missing key or a wrong type throws from at() or get(). Both end as nullopt,
// never as a partly filled record.
std::optional<FairmoonConfigRecord> FromJson(const std::string& text) {
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    try {
        FairmoonConfigRecord record;
        for (const auto& item : json.at("items")) {
            record.items.push_back({item.at("id").get<int>(), item.at("dailyRest").get<int>(),
                                    item.at("totalRest").get<int>(), item.at("weightedValue").get<double>()});
        }
        record.visitDateString = json.at("visitDateString").get<std::string>();
        record.startDateString = json.at("startDateString").get<std::string>();
        record.activeDays = json.at("activeDays").get<int>();
        record.chosenPool = json.at("chosenPool").get<int>();
        record.indexes = json.at("indexes").get<std::vector<int>>();
        return record;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

}  // namespace

FairmoonConfigManager& FairmoonConfigManager::Instance() {
    auto& manager = Current();
    if (!manager) manager.reset(new FairmoonConfigManager());
    return *manager;
}

void FairmoonConfigManager::ResetForTests() {
    Current().reset();
}

FairmoonConfigManager::FairmoonConfigManager() : mRows(LoadRows()) {
    const std::vector<FairmoonGiftRow>* rows = &mRows;
    // The first row with the id wins, so a later row with the same id is not found by this lookup.
    DesktopCashReward::giftLookup = [rows](int giftId) -> std::optional<FairmoonGiftRow> {
        for (const FairmoonGiftRow& row : *rows) {
            if (row.id == giftId) return row;
        }
        return std::nullopt;
    };
    const std::string text = GameData::GetInstance().GetString(RECORD_KEY, "");
    std::optional<FairmoonConfigRecord> stored = text.empty() ? std::nullopt : FromJson(text);
    // Empty text means that nothing is stored yet, which is no fault and is not logged.
    if (!text.empty() && !stored)
        engine::Log::Warning("FairmoonConfigManager: unreadable record, starting afresh");
    mRecord = stored ? *stored : FairmoonGiftRules::NewRecord(mRows, engine::WallClock::NowSeconds());
    // Writes a new record at once, so the next start restores it instead of making another. This
    // also replaces stored text that could not be read.
    Save();
}

void FairmoonConfigManager::Save() {
    GameData::GetInstance().SetString(RECORD_KEY, ToJson(mRecord).dump());
}

int FairmoonConfigManager::GetLevelGift(int& index) {
    index = FairmoonGiftRules::ChooseGift(mRecord, mRows, engine::WallClock::NowSeconds(),
                                          [](int a, int b) { return engine::Random::Range(a, b); });
    Save();
    // Index 0 is a real row, so the test is >= 0. The id alone does not tell whether a gift was
    // chosen, because a row may also have the id 1; callers must look at index.
    return index >= 0 ? mRows[static_cast<std::size_t>(index)].id : NO_GIFT_ID;
}

bool FairmoonConfigManager::OnLevelGiftGot(int index) {
    // The notify flag is a member and not part of the saved record, so it starts unset again with
    // each new manager.
    const bool notify = FairmoonGiftRules::BookGift(mRecord, mRows, index, mNotifyOnceNoMoreCash);
    Save();
    return notify;
}

// A gift that was not paid is not booked: the record stays as GetLevelGift saved it.
void FairmoonConfigManager::OnLevelGiftFailed(int /*index*/) {}

}  // namespace rebound
