#include <gtest/gtest.h>

#include <vector>

#include "services/FairmoonGiftRules.h"

namespace rebound {
namespace {

using Rules = FairmoonGiftRules;
constexpr std::int64_t START = 1767225600;
constexpr std::int64_t HOUR = 3600;

// A cash gift once a day (pool 1) and three chip gifts (pool 2); a second cash gift from day 2.
std::vector<FairmoonGiftRow> Rows() {
    return {
        {11, 1, 5, 1.0, 1, 1, 1},   // 0: cash
        {21, 2, 100, 50, 0, 1, 2},  // 1: chips 50
        {22, 2, 100, 20, 0, 1, 2},  // 2: chips 20
        {23, 1, 100, 10, 0, 1, 2},  // 3: chips 10
        {12, 1, 5, 0.5, 1, 2, 3},   // 4: cash from day 2
    };
}

// A draw that always takes the last candidate, so the pick is known.
int Last(int /*a*/, int b) {
    return b;
}

TEST(FairmoonGiftRules, CashRanksAboveEveryOtherGiftAndLargerAmountsAboveSmaller) {
    struct Case {
        double value;
        int isCash;
        double weighted;
    };
    const Case cases[] = {
        {50, 0, 50}, {0.01, 1, 1e6}, {0.125, 1, 12e6}, {0.375, 1, 38e6}, {2.0, 1, 200e6},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(Rules::WeightedValue({1, 1, 1, c.value, c.isCash, 1, 1}), c.weighted) << c.value;
    }
}

TEST(FairmoonGiftRules, TheDaysFirstGiftIsTheBestAndLaterOnesComeFromItsPool) {
    const auto rows = Rows();
    FairmoonConfigRecord record = Rules::NewRecord(rows, START);
    EXPECT_EQ(record.chosenPool, 0);

    EXPECT_EQ(Rules::ChooseGift(record, rows, START, Last), 0) << "a fresh installation pays the cash first";
    EXPECT_EQ(record.activeDays, 1);
    // The cash pool is used up for today: the best remaining gift picks the chip pool.
    EXPECT_EQ(Rules::ChooseGift(record, rows, START + HOUR, Last), 1);
    EXPECT_EQ(record.chosenPool, 2);
    // Then at random from that pool (the draw takes the last one left).
    EXPECT_EQ(Rules::ChooseGift(record, rows, START + 2 * HOUR, Last), 3);
    EXPECT_EQ(Rules::ChooseGift(record, rows, START + 3 * HOUR, Last), 2);
    EXPECT_EQ(record.activeDays, 1);

    // 23 hours after the day began: a new active day resets the allowances and pays the best again,
    // now with day 2's cash gift in reach.
    EXPECT_EQ(Rules::ChooseGift(record, rows, START + 23 * HOUR, Last), 0);
    EXPECT_EQ(record.activeDays, 2);
    EXPECT_EQ(Rules::ChooseGift(record, rows, START + 24 * HOUR, Last), 4);
}

TEST(FairmoonGiftRules, NothingIsPaidOnceEveryAllowanceOfTheDayIsUsed) {
    std::vector<FairmoonGiftRow> rows = {{11, 1, 5, 1.0, 1, 1, 1}, {21, 1, 100, 50, 0, 1, 2}};
    FairmoonConfigRecord record = Rules::NewRecord(rows, START);
    EXPECT_EQ(Rules::ChooseGift(record, rows, START, Last), 0);
    EXPECT_EQ(Rules::ChooseGift(record, rows, START + 1, Last), 1);
    EXPECT_EQ(Rules::ChooseGift(record, rows, START + 2, Last), -1);
    EXPECT_EQ(Rules::ChooseGift(record, rows, START + 3, Last), -1);
    // A record of another table pays nothing instead of reading the wrong rows.
    rows.push_back({31, 1, 1, 5, 0, 1, 2});
    EXPECT_EQ(Rules::ChooseGift(record, rows, START + 23 * HOUR, Last), -1);
}

TEST(FairmoonGiftRules, TheNoMoreCashNoticeComesOncePerRun) {
    const auto rows = Rows();
    FairmoonConfigRecord record = Rules::NewRecord(rows, START);
    record.items[0].dailyRest = 3;
    record.activeDays = 1;
    bool notified = false;
    EXPECT_FALSE(Rules::BookGift(record, rows, 0, notified)) << "cash booked with more cash left today";
    EXPECT_EQ(record.items[0].totalRest, 4);
    EXPECT_TRUE(Rules::BookGift(record, rows, 1, notified)) << "the first other gift raises it";
    EXPECT_FALSE(Rules::BookGift(record, rows, 2, notified)) << "once";
    EXPECT_FALSE(Rules::BookGift(record, rows, -1, notified));

    bool fresh = false;
    record.items[0].dailyRest = 0;
    EXPECT_TRUE(Rules::BookGift(record, rows, 0, fresh)) << "the last cash of the day raises it too";
}

}  // namespace
}  // namespace rebound
