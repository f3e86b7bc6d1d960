/*
 * Picks the next gift from a table and keeps the count of what is left. ChooseGift opens a new
 * active day when due, pays the highest-ranked gift first and then draws at random from that
 * gift's pool until the pool runs dry. It takes the daily allowance at once, while BookGift takes
 * the total allowance after payment, so a paid gift needs both calls in that order. The record's
 * items run parallel to the table rows and are matched by position, not by id.
 */
#include "services/FairmoonGiftRules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace rebound {
namespace {

// The whole text must be a number: "12x" and empty text give no time, which ChooseGift treats as
// never visited.
std::optional<std::int64_t> ParseTime(const std::string& text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool IsAvailable(const FairmoonConfigRecord& record, const FairmoonGiftRow& row,
                 const FairmoonConfigItemRecord& item) {
    return record.activeDays >= row.active_day && item.dailyRest > 0;
}

}  // namespace

// A cash value of 0.29 times 100 is slightly below 29 in binary; rounding gives 29 cents and a
// rank of 29000000, while a non-cash value of 500 stays 500.
double FairmoonGiftRules::WeightedValue(const FairmoonGiftRow& row) {
    if (row.is_cash <= 0) return row.value;
    // Cents, halves to even (the default rounding mode), then far above any other gift.
    return std::nearbyint(row.value * 100.0) * 1000000.0;
}

FairmoonConfigRecord FairmoonGiftRules::NewRecord(const std::vector<FairmoonGiftRow>& rows,
                                                  std::int64_t now) {
    FairmoonConfigRecord record;
    for (const FairmoonGiftRow& row : rows) {
        record.items.push_back({row.id, row.daily_limit, row.total_limit, WeightedValue(row)});
    }
    // The visit time stays empty, so the first ChooseGift opens day 1 and replaces the pool set
    // here.
    record.startDateString = std::to_string(now);
    record.chosenPool = 0;
    record.activeDays = 0;
    return record;
}

int FairmoonGiftRules::ChooseGift(FairmoonConfigRecord& record, const std::vector<FairmoonGiftRow>& rows,
                                  std::int64_t now, const RandomRange& random) {
    // A record from another table (rows added or removed) pays nothing rather than misread a row.
    if (record.items.size() != rows.size()) return -1;
    bool force = false;
    // Takes at most two passes: an empty pool forces a second one, which either finds a best gift
    // or leaves the pool at -1 and returns.
    while (true) {
        const std::optional<std::int64_t> visit = ParseTime(record.visitDateString);
        bool newDay = false;
        // The time is rewritten only here, so the 22 hours run from the visit that opened the day:
        // 79199 seconds later is the same day, 79200 a new one.
        if (!visit || now - *visit >= ACTIVE_DAY_SECONDS) {
            record.visitDateString = std::to_string(now);
            ++record.activeDays;
            force = true;
            newDay = true;
        }
        int chosen = -1;
        if (force) {
            record.chosenPool = -1;
            if (newDay) {
                for (std::size_t i = 0; i < rows.size(); ++i) {
                    // The day's refill never exceeds what is left in total: a daily limit of 5
                    // with 2 left gives 2.
                    record.items[i].dailyRest = std::min(rows[i].daily_limit, record.items[i].totalRest);
                }
            }
            double best = 0.0;
            for (std::size_t i = 0; i < rows.size(); ++i) {
                const FairmoonConfigItemRecord& item = record.items[i];
                // The strict comparison lets the earlier row win a tie and never picks a rank of 0
                // or less.
                if (IsAvailable(record, rows[i], item) && item.weightedValue > best) {
                    best = item.weightedValue;
                    chosen = static_cast<int>(i);
                }
            }
            if (chosen >= 0) record.chosenPool = rows[static_cast<std::size_t>(chosen)].pool;
            record.indexes.clear();
            for (std::size_t i = 0; i < rows.size(); ++i) {
                if (rows[i].pool == record.chosenPool) record.indexes.push_back(static_cast<int>(i));
            }
        }
        if (record.chosenPool < 0) return -1;
        std::erase_if(record.indexes, [&](int index) {
            return index < 0 || static_cast<std::size_t>(index) >= record.items.size() ||
                   record.items[static_cast<std::size_t>(index)].dailyRest <= 0;
        });
        if (chosen < 0) {
            if (record.indexes.empty()) {
                force = true;
                continue;
            }
            // Draws a position in the list, not a row: with indexes 4, 7 and 9 a draw of 1 pays
            // row 7.
            chosen = record.indexes[static_cast<std::size_t>(
                random(0, static_cast<int>(record.indexes.size()) - 1))];
        }
        --record.items[static_cast<std::size_t>(chosen)].dailyRest;
        return chosen;
    }
}

bool FairmoonGiftRules::BookGift(FairmoonConfigRecord& record, const std::vector<FairmoonGiftRow>& rows,
                                 int index, bool& notifiedNoMoreCash) {
    bool wasCash = false;
    if (index >= 0 && static_cast<std::size_t>(index) < record.items.size() &&
        record.items.size() == rows.size()) {
        --record.items[static_cast<std::size_t>(index)].totalRest;
        wasCash = rows[static_cast<std::size_t>(index)].is_cash > 0;
    }
    bool cashRemains = false;
    for (std::size_t i = 0; i < rows.size() && i < record.items.size(); ++i) {
        // Looks at all pools, with the daily allowance of the gift just paid already taken by
        // ChooseGift.
        if (IsAvailable(record, rows[i], record.items[i]) && rows[i].is_cash > 0) cashRemains = true;
    }
    const bool before = notifiedNoMoreCash;
    // A call with index -1 leaves wasCash false and therefore turns the flag on as well.
    if (!(wasCash && cashRemains)) notifiedNoMoreCash = true;
    return !before && notifiedNoMoreCash;
}

}  // namespace rebound
