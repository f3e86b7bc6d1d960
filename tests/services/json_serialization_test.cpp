/*
 * Checks the text envelopes that hold lists and dictionaries: a list is stored under "excel", a
 * dictionary as parallel "keys" and "values" arrays. Most tests go from container to text and
 * back, or from hand-written text to container, and compare both content and order. Text of the
 * wrong shape throws, whereas dictionary arrays that do not pair up cleanly are repaired and
 * logged. The last test covers the insertion-ordered dictionary on its own, as the round trips
 * depend on its order.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "services/JsonSerialization.h"

namespace rebound {
namespace {

using IntList = JsonSerialization<int>;
using IntDictionary = JsonSerialization<int, int>;

// A sample record for lists of structs; its defaulted equality lets whole vectors be compared
// after a round trip.
struct BallRecord {
    int level = 0;
    int count = 0;
    std::string source;
    bool operator==(const BallRecord&) const = default;
};
// Generates the conversions the JSON library finds by argument-dependent lookup, so it must stay
// in the same namespace as the struct. A new field has to be added here too, or it is silently
// left out of the text.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(BallRecord, level, count, source)

std::vector<std::pair<int, int>> Pairs(const IntDictionary::Dictionary& dictionary) {
    // Copies the entries in iteration order, so that comparing the vectors also checks the order.
    return {dictionary.begin(), dictionary.end()};
}

IntDictionary::Dictionary DictionaryOf(const std::vector<std::pair<int, int>>& pairs) {
    IntDictionary::Dictionary dictionary;
    for (const auto& [key, value] : pairs) dictionary.Set(key, value);
    return dictionary;
}

TEST(JsonSerialization, ListsAreWrittenCompactlyInOrderAndReadBack) {
    const std::pair<std::vector<int>, const char*> cases[] = {
        {{}, R"({"excel":[]})"},
        {{1, 4, 7}, R"({"excel":[1,4,7]})"},
        {{-3, 0, 2147483647}, R"({"excel":[-3,0,2147483647]})"},
    };
    for (const auto& [list, text] : cases) {
        EXPECT_EQ(IntList(list).ToJsonText(), text);
        EXPECT_EQ(IntList::FromJsonText(text).ToList(), list) << text;
    }
}

// The keys 5, 2, 9 are deliberately unsorted: a sorted map would write 2, 5, 9 and fail.
TEST(JsonSerialization, DictionariesKeepInsertionOrderBothWays) {
    const std::pair<std::vector<std::pair<int, int>>, const char*> cases[] = {
        {{}, R"({"keys":[],"values":[]})"},
        {{{5, 3}, {2, 1}, {9, 2}}, R"({"keys":[5,2,9],"values":[3,1,2]})"},
        {{{1, 3}, {2, 2}}, R"({"keys":[1,2],"values":[3,2]})"},
    };
    for (const auto& [pairs, text] : cases) {
        EXPECT_EQ(IntDictionary(DictionaryOf(pairs)).ToJsonText(), text);
        EXPECT_EQ(Pairs(IntDictionary::FromJsonText(text).ToDictionary()), pairs) << text;
    }
}

TEST(JsonSerialization, RecordsGoThroughTheirOwnConversion) {
    const std::vector<BallRecord> records = {{7, 2, "video"}, {12, 5, ""}};
    const std::string text = JsonSerialization<BallRecord>(records).ToJsonText();
    // Members come out alphabetically (count, level, source) rather than in declaration order,
    // because the library sorts object keys.
    EXPECT_EQ(text,
              R"({"excel":[{"count":2,"level":7,"source":"video"},{"count":5,"level":12,"source":""}]})");
    EXPECT_EQ(JsonSerialization<BallRecord>::FromJsonText(text).ToList(), records);
}

TEST(JsonSerialization, AnyValidObjectIsReadAndMissingMembersAreEmpty) {
    auto list = IntList::FromJsonText("{}");
    EXPECT_TRUE(list.ToList().empty());
    // ToList gives access to the held list itself, so the added 3 appears in the text written
    // next.
    list.ToList().push_back(3);
    EXPECT_EQ(list.ToJsonText(), R"({"excel":[3]})");

    auto dictionary = IntDictionary::FromJsonText("{}");
    EXPECT_TRUE(dictionary.ToDictionary().Empty());
    dictionary.ToDictionary().Set(4, 1);
    EXPECT_EQ(dictionary.ToJsonText(), R"({"keys":[4],"values":[1]})");

    // The members come in reverse order, with extra whitespace and an unknown member; none of that
    // may matter.
    EXPECT_EQ(
        Pairs(IntDictionary::FromJsonText(" {\n \"values\" : [3], \"extra\": {\"x\": 1}, \"keys\" : [1] }")
                  .ToDictionary()),
        (std::vector<std::pair<int, int>>{{1, 3}}));
    EXPECT_EQ(IntList::FromJsonText(R"({"version":2,"excel":[8]})").ToList(), std::vector<int>{8});
}

TEST(JsonSerialization, TextThatIsNotAnEnvelopeThrows) {
    // A missing "excel" reads as an empty list, but one that is present must be an array of the
    // element type, so null, 5 and ["a"] throw. So does text that is cut off or has no object at
    // the top.
    for (const char* text : {"", "not json", "{\"excel\":[1,", "[1,2]", "7", R"({"excel":5})",
                             R"({"excel":["a"]})", R"({"excel":null})"}) {
        EXPECT_THROW(IntList::FromJsonText(text), JsonSerializationError) << text;
    }
    for (const char* text : {"{", R"({"keys":[1],"values":["x"]})", R"({"keys":{},"values":[]})"}) {
        EXPECT_THROW(IntDictionary::FromJsonText(text), JsonSerializationError) << text;
    }
}

// Captures the log, because a repaired dictionary shows its problem only there and not as an
// exception.
class JsonDictionaryMismatch : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
    }
    void TearDown() override { engine::Log::SetSink(nullptr); }
    std::vector<std::string> logged;
};

TEST_F(JsonDictionaryMismatch, ArraysOfDifferentLengthsGiveTheShorterNumberOfPairs) {
    // Surplus entries at the end are dropped: three keys with two values give two pairs. A missing
    // "values" counts as length 0, so two keys give no pairs at all.
    const std::pair<const char*, std::vector<std::pair<int, int>>> cases[] = {
        {R"({"keys":[1,2,3],"values":[4,5]})", {{1, 4}, {2, 5}}},
        {R"({"keys":[1],"values":[4,5,6]})", {{1, 4}}},
        {R"({"keys":[1,2]})", {}},
    };
    for (const auto& [text, pairs] : cases) {
        // The expected count is one line per text, so lines from the previous case must go.
        logged.clear();
        EXPECT_EQ(Pairs(IntDictionary::FromJsonText(text).ToDictionary()), pairs) << text;
        ASSERT_EQ(logged.size(), 1u) << text;
        EXPECT_EQ(logged[0].rfind("JsonSerialization: ", 0), 0u) << logged[0];
    }
}

TEST_F(JsonDictionaryMismatch, ARepeatedKeyKeepsItsFirstPlaceAndTheLaterValue) {
    // Key 1 appears with 4 and later with 6: the pair stays in first place but holds 6, and the
    // repeat is logged once.
    const auto dictionary =
        IntDictionary::FromJsonText(R"({"keys":[1,2,1],"values":[4,5,6]})").ToDictionary();
    EXPECT_EQ(Pairs(dictionary), (std::vector<std::pair<int, int>>{{1, 6}, {2, 5}}));
    EXPECT_EQ(logged.size(), 1u);
}

TEST(OrderedDictionary, KeepsInsertionOrderThroughUpdatesAndRemovals) {
    OrderedDictionary<int, int> dictionary;
    dictionary.Set(5, 1);
    dictionary.Set(2, 1);
    // Indexing a missing key adds it at the end with value 0, so += 4 leaves 4.
    dictionary[9] += 4;
    dictionary.Set(5, 3);
    EXPECT_EQ(Pairs(dictionary), (std::vector<std::pair<int, int>>{{5, 3}, {2, 1}, {9, 4}}));

    // Removing the first entry shifts the others forward, so any position remembered for 9 must be
    // corrected for the lookup below to work.
    EXPECT_TRUE(dictionary.Remove(5));
    EXPECT_FALSE(dictionary.Remove(5));
    ASSERT_NE(dictionary.Find(9), nullptr) << "entries after the removed one are still found";
    EXPECT_EQ(*dictionary.Find(9), 4);
    EXPECT_EQ(dictionary.Find(5), nullptr);
    // A removed key that is set again counts as new and goes to the end, whereas the earlier
    // Set(5, 3) kept its place.
    dictionary.Set(5, 7);
    EXPECT_EQ(Pairs(dictionary), (std::vector<std::pair<int, int>>{{2, 1}, {9, 4}, {5, 7}}));
    EXPECT_EQ(dictionary.Size(), 3u);
}

}  // namespace
}  // namespace rebound
