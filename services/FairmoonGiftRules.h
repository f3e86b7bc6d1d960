#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace rebound {

/// One row of the tag-level gift table.
struct FairmoonGiftRow {
    int id = 0;
    int daily_limit = 0;
    int total_limit = 0;
    double value = 0.0;
    int is_cash = 0;
    int active_day = 0;
    int pool = 0;
};

/// What is left of one gift row.
struct FairmoonConfigItemRecord {
    int id = 0;
    int dailyRest = 0;
    int totalRest = 0;
    /// The row's rank: every cash gift outranks every other gift, larger amounts outrank smaller ones.
    double weightedValue = 0.0;
};

/// The stored state of the gifts: one item per table row, the active days and the pool being paid from.
/// Times are seconds since 1970 UTC as decimal text; an empty visit time means never visited.
struct FairmoonConfigRecord {
    std::vector<FairmoonConfigItemRecord> items;
    std::string visitDateString;
    std::string startDateString;
    int activeDays = 0;
    int chosenPool = -1;
    std::vector<int> indexes;
};

/// Which gift the next tag level pays and what a paid gift books, as plain rules over the table and the
/// record. Active days begin at visits at least 22 hours apart.
class FairmoonGiftRules {
public:
    static constexpr std::int64_t ACTIVE_DAY_SECONDS = 22 * 3600;
    /// Draws an integer from a to b, both included.
    using RandomRange = std::function<int(int a, int b)>;

    static double WeightedValue(const FairmoonGiftRow& row);
    /// A record of a fresh installation at now.
    static FairmoonConfigRecord NewRecord(const std::vector<FairmoonGiftRow>& rows, std::int64_t now);
    /// The table row of the gift to pay now (its daily allowance taken), or -1 for none.
    static int ChooseGift(FairmoonConfigRecord& record, const std::vector<FairmoonGiftRow>& rows,
                          std::int64_t now, const RandomRange& random);
    /// Books a paid gift of row index (-1: none). notifiedNoMoreCash is the run's flag; the answer is true
    /// the one time it turns on: the first gift of the run after which no more cash can be paid today,
    /// or that was no cash.
    static bool BookGift(FairmoonConfigRecord& record, const std::vector<FairmoonGiftRow>& rows, int index,
                         bool& notifiedNoMoreCash);
};

}  // namespace rebound
