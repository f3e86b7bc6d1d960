/*
 * Checks how the passed-level record and the extra-ball grants are read from the player store and
 * written back as JSON text. A test puts text in the store or changes an object, then looks at the
 * stored text or builds a second object to see what was saved. Unreadable text counts as an empty
 * record and is kept under a separate key, so that the next save does not lose it. Grant tests
 * move `now` by hand, because expiry is judged against the wall clock.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "board/ExtraBalls.h"
#include "board/PassLevelRecord.h"
#include "tests/board/rules/RulesStorage.h"

namespace rebound {
namespace {

using test::RulesStorage;

constexpr auto LEVEL_PANEL = ExtraAddBallRecordType::LevelPanel;

// Builds a five-ball grant. With gameTime left at 0 it holds by its expiry time alone.
ExtraAddBallRecord Grant(std::int64_t expireTime, int gameTime = 0,
                         ExtraAddBallRecordType type = ExtraAddBallRecordType::LevelPanel) {
    return {5, expireTime, 0, gameTime, type};
}

class PassLevelRecordTest : public RulesStorage {};

// Numbers a stored record cannot hold as they are (floats beyond int, sums beyond int) read as the
// nearest ones; the sanitizer in the test build sees any conversion or sum that is undefined.
TEST_F(PassLevelRecordTest, NumbersOutOfRangeReadAsTheNearestAndSumsSaturate) {
    Data().SetString(PassLevelRecord::KEY, R"({"keys":[1,2,3e300],"values":[2147483647,1e300,-1e300]})");
    PassLevelRecord record;
    EXPECT_EQ(record.StarsOf(1), 2147483647);
    EXPECT_EQ(record.StarsOf(2), 2147483647);
    // The key 3e300 was itself clamped to the largest int, so the third value is found under that
    // level. The smallest int is written as a subtraction because 2147483648 does not fit an int
    // literal.
    EXPECT_EQ(record.StarsOf(2147483647), -2147483647 - 1);
    EXPECT_EQ(record.PassedCount(), 3);
    // The true sum is far beyond int; the total stops at the largest int instead of wrapping to a
    // negative number.
    Data().SetString(PassLevelRecord::KEY, R"({"keys":[1,2,3],"values":[2147483647,2147483647,5]})");
    EXPECT_EQ(PassLevelRecord().TotalStars(), 2147483647);
}

TEST_F(PassLevelRecordTest, ExtraBallGrantsOutOfRangeNeitherOverflowNorRunOut) {
    Data().SetString(
        ExtraBalls::KEY,
        R"({"excel":[{"addBallCount":1e300,"expireTime":1e300,"gameTime":-1e300,"recordType":1},)"
        R"({"addBallCount":2147483647,"expireTime":9223372036854775807}]})");
    ExtraBalls balls;
    // The first count is clamped from 1e300 to the largest int and the second already equals it,
    // so their sum has to saturate as well.
    EXPECT_EQ(balls.GetExtraBallCount(), 2147483647);
    const auto& panel = balls.GetExtraAddBallRecord(LEVEL_PANEL);
    // The second grant names no recordType and is not listed as LevelPanel.
    ASSERT_EQ(panel.size(), 1u);
    EXPECT_EQ(panel[0].expireTime, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(panel[0].gameTime, -2147483647 - 1);
    balls.AddExtraBallData(Grant(now + 10));  // extends the running grant: no overflow past the end of time
    EXPECT_EQ(balls.GetExtraAddBallRecord(LEVEL_PANEL)[0].expireTime,
              std::numeric_limits<std::int64_t>::max());
}

TEST_F(PassLevelRecordTest, StoresTheLevelsInTheOrderTheyWerePassed) {
    PassLevelRecord record;
    EXPECT_EQ(record.PassedCount(), 0);
    // This is a reference into the record: Set changes only the object in memory, and the store
    // changes when SavePassLevelData runs.
    auto& levels = record.GetPassLevelData();
    levels.Set(1, 3);
    levels.Set(2, 2);
    levels.Set(3, 3);
    record.SavePassLevelData();
    EXPECT_EQ(Data().GetString(PassLevelRecord::KEY), R"({"keys":[1,2,3],"values":[3,2,3]})");

    Data().SetString(PassLevelRecord::KEY, R"({"keys":[7,2],"values":[1,3]})");
    PassLevelRecord reread;
    EXPECT_EQ(reread.PassedCount(), 2);
    EXPECT_EQ(reread.StarsOf(7), 1);
    // A level without an entry reads as 0 stars.
    EXPECT_EQ(reread.StarsOf(4), 0);
    EXPECT_EQ(reread.TotalStars(), 4);
    // Setting a level that is already present changes its value in place, so 7 stays first. Level
    // 1 is new and goes to the end, although its number is the smallest.
    reread.GetPassLevelData().Set(7, 2);
    reread.GetPassLevelData().Set(1, 1);
    reread.SavePassLevelData();
    EXPECT_EQ(Data().GetString(PassLevelRecord::KEY), R"({"keys":[7,2,1],"values":[2,3,1]})");
}

TEST_F(PassLevelRecordTest, EmptyAndUnreadableTextReadAsNoLevelPassed) {
    // Only "{}" counts as a readable empty record. The last text is valid JSON, but its keys are
    // not an array, and that makes the whole record unreadable.
    const char* texts[] = {"{}", "", "not json", "[1,2]", R"({"keys":"1","values":[3]})"};
    for (const char* text : texts) {
        Data().SetString(PassLevelRecord::KEY, text);
        // Removes the copy kept for the previous text, so that each pass shows only its own.
        Data().DeleteKey(PassLevelRecord::UNREADABLE_KEY);
        PassLevelRecord record;
        EXPECT_EQ(record.PassedCount(), 0) << text;
        EXPECT_EQ(Data().GetString(PassLevelRecord::KEY), text) << "reading never writes";
        const bool unreadable = std::string(text) != "{}";
        // The fallback "-" is what comes back when no copy was kept, as for "{}".
        EXPECT_EQ(Data().GetString(PassLevelRecord::UNREADABLE_KEY, "-"), unreadable ? text : "-") << text;
        // The first win writes a good record; the original text is still there to be looked at.
        record.GetPassLevelData().Set(1, 2);
        record.SavePassLevelData();
        EXPECT_EQ(Data().GetString(PassLevelRecord::KEY), R"({"keys":[1],"values":[2]})");
        EXPECT_EQ(Data().GetString(PassLevelRecord::UNREADABLE_KEY, "-"), unreadable ? text : "-") << text;
    }
}

class ExtraBallsTest : public RulesStorage {};

TEST_F(ExtraBallsTest, WritesTheRecordMembersInTheirOwnOrder) {
    ExtraBalls balls;
    // This expiry lies far before `now`, yet the grant is stored: adding does not check whether a
    // grant still holds.
    balls.AddExtraBallData(Grant(3600));
    EXPECT_EQ(Data().GetString(ExtraBalls::KEY),
              R"({"excel":[{"addBallCount":5,"expireTime":3600,"round":0,"gameTime":0,"recordType":1}]})");
    // Being of another type, this grant is appended and not merged with the first. Its expiry is
    // beyond 32 bits and must survive the trip through the text.
    balls.AddExtraBallData({3, 5'000'000'000, 0, 2, ExtraAddBallRecordType::Normal});
    EXPECT_EQ(Data().GetString(ExtraBalls::KEY),
              R"({"excel":[{"addBallCount":5,"expireTime":3600,"round":0,"gameTime":0,"recordType":1},)"
              R"({"addBallCount":3,"expireTime":5000000000,"round":0,"gameTime":2,"recordType":0}]})");
    // The stored text reads back as the same list.
    ExtraBalls reread;
    EXPECT_EQ(reread.Records(), balls.Records());
}

TEST_F(ExtraBallsTest, EmptyAndUnreadableTextReadAsNoGrant) {
    // In the last text a single member of the wrong type makes the whole list unreadable, not just
    // that grant.
    const char* texts[] = {"{}", "", "{\"excel\":", R"({"excel":{}})",
                           R"({"excel":[{"expireTime":"soon"}]})"};
    for (const char* text : texts) {
        Data().SetString(ExtraBalls::KEY, text);
        Data().DeleteKey(ExtraBalls::UNREADABLE_KEY);
        ExtraBalls balls;
        EXPECT_EQ(balls.GetExtraBallCount(), 0) << text;
        EXPECT_EQ(Data().GetString(ExtraBalls::KEY), text) << text;
        const bool unreadable = std::string(text) != "{}";
        EXPECT_EQ(Data().GetString(ExtraBalls::UNREADABLE_KEY, "-"), unreadable ? text : "-") << text;
        // Adding saves the list over the unreadable text; the copy under the other key must stay
        // as it was.
        balls.AddExtraBallData(Grant(now + 3600));
        EXPECT_EQ(balls.Records().size(), 1u);
        EXPECT_EQ(Data().GetString(ExtraBalls::UNREADABLE_KEY, "-"), unreadable ? text : "-") << text;
    }
}

TEST_F(ExtraBallsTest, AGameTakesTheBallsOfEveryGrantThatStillHolds) {
    ExtraBalls balls;
    balls.AddExtraBallData(Grant(now + 10));                                     // running
    balls.AddExtraBallData(Grant(now - 10, 0, ExtraAddBallRecordType::Normal));  // ran out
    balls.AddExtraBallData(Grant(now - 10, 2, ExtraAddBallRecordType::Normal));  // ran out, games left
    balls.AddExtraBallData(Grant(now, 0, ExtraAddBallRecordType::Normal));       // runs out now
    // Two grants of 5 count, one by time and one by its remaining games. An expiry equal to `now`
    // has already run out. Counting also drops the spent grants from the list and saves it.
    EXPECT_EQ(balls.GetExtraBallCount(), 10);
    ASSERT_EQ(balls.Records().size(), 2u);
    EXPECT_EQ(balls.Records()[1].gameTime, 2);
    // The pruned list was saved.
    ExtraBalls stored;
    EXPECT_EQ(stored.Records(), balls.Records());

    // Each game start uses up one game of the second grant, 2 to 1 and then 1 to 0, after which
    // only the timed grant's 5 balls remain.
    balls.ProcessExtraBallRecordListWhenGameStart();
    EXPECT_EQ(balls.Records()[1].gameTime, 1);
    // A new object reads the store, which shows that the lowered count was saved.
    EXPECT_EQ(ExtraBalls().Records()[1].gameTime, 1);
    balls.ProcessExtraBallRecordListWhenGameStart();
    EXPECT_EQ(balls.GetExtraBallCount(), 5);
    EXPECT_EQ(balls.Records().size(), 1u);
}

TEST_F(ExtraBallsTest, ABuyWhileAGrantRunsAddsAnHourToIt) {
    ExtraBalls balls;
    const std::int64_t first = now;
    balls.AddExtraBallData(Grant(first + 3600));
    now += 1200;
    balls.AddExtraBallData(Grant(now + 3600));
    // A sign-in grant of any length also adds one hour.
    balls.AddExtraBallData(Grant(now + 86400));
    ASSERT_EQ(balls.Records().size(), 1u);
    // The balls do not add up with the time: three buys still give 5, not 15.
    EXPECT_EQ(balls.Records()[0].addBallCount, 5);
    // The first buy ends at first + 3600 and the two later ones add 3600 each, whatever expiry
    // they carry themselves.
    EXPECT_EQ(balls.Records()[0].expireTime, first + 3 * 3600);
    EXPECT_TRUE(balls.IsExtraAddBallRecordListContainType(LEVEL_PANEL));
    EXPECT_FALSE(balls.IsExtraAddBallRecordListContainType(ExtraAddBallRecordType::Normal));
    EXPECT_EQ(balls.GetExtraAddBallRecord(LEVEL_PANEL).size(), 1u);
    EXPECT_TRUE(balls.GetExtraAddBallRecord(ExtraAddBallRecordType::Normal).empty());
}

TEST_F(ExtraBallsTest, ABuyAfterTheLastGrantRanOutStartsAFreshHour) {
    // No game started in between, so the spent grant is still in the list.
    ExtraBalls balls;
    balls.AddExtraBallData(Grant(now + 3600));
    now += 3 * 3600;
    balls.AddExtraBallData(Grant(now + 3600));
    ASSERT_EQ(balls.Records().size(), 1u);
    // The hour counts from the new buy. Adding it to the old expiry would end two hours after the
    // first buy, which is already an hour in the past.
    EXPECT_EQ(balls.Records()[0].expireTime, now + 3600);
    EXPECT_EQ(balls.GetExtraBallCount(), 5);
}

}  // namespace
}  // namespace rebound
