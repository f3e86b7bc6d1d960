#pragma once

#include <string_view>
#include <vector>

#include "services/FairmoonGiftRules.h"

namespace rebound {

/// Chooses the gift a tag level pays (FairmoonGiftRules) from the gift sheet and keeps the record under
/// "fair_moon_level_gift_record". Created on first use; the sheet is read then.
class FairmoonConfigManager {
public:
    static constexpr std::string_view SHEET = "fair_moon_level_gift_configs_Sheet1";
    static constexpr const char* RECORD_KEY = "fair_moon_level_gift_record";
    /// The gift id paid when none is available.
    static constexpr int NO_GIFT_ID = 1;

    static FairmoonConfigManager& Instance();
    /// A fresh manager at the next Instance(); for tests.
    static void ResetForTests();

    /// The id of the gift to pay; index is its table row, or -1 (the id is then NO_GIFT_ID).
    int GetLevelGift(int& index);
    /// Books a paid gift; true once per run, the first time no more cash can be paid today.
    bool OnLevelGiftGot(int index);
    void OnLevelGiftFailed(int index);
    int GetActiveDays() const { return mRecord.activeDays; }

    const std::vector<FairmoonGiftRow>& Rows() const { return mRows; }
    const FairmoonConfigRecord& Record() const { return mRecord; }

private:
    FairmoonConfigManager();
    void Save();

    std::vector<FairmoonGiftRow> mRows;
    FairmoonConfigRecord mRecord;
    bool mNotifyOnceNoMoreCash = false;
};

}  // namespace rebound
