/*
 * Pins down how player values are kept: plain integers, floats and strings go to the key-value
 * storage, while JSON documents are parsed once per run and then served from a cache. Tests write
 * through GameData and inspect the raw storage, or plant raw text and read it back through
 * GameData. Array helpers work on the "value" member of a document and write only on change;
 * callers who edit a document themselves must save it. Restart drops the cache but keeps the
 * storage, which is how a later run is imitated.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStorage.h"
#include "services/GameData.h"

namespace rebound {
namespace {

using nlohmann::json;

// Every test starts as a fresh installation: an empty storage, an empty JSON cache.
class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlayerStorage::Install(engine::KeyValueStorage::OpenInMemory());
        GameData::ResetForTests();
        // The line arrives as a view, so it is copied into the vector; the level is dropped.
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
    }
    void TearDown() override {
        // The sink captures this fixture, so it must be gone before the fixture is destroyed.
        engine::Log::SetSink(nullptr);
        GameData::ResetForTests();
        engine::PlayerStorage::Install(nullptr);
    }
    static GameData& Data() { return GameData::GetInstance(); }
    static engine::KeyValueStorage& Storage() { return engine::PlayerStorage::Get(); }
    // What the next run of the game sees: same storage, nothing cached.
    static void Restart() { GameData::ResetForTests(); }

    // Log lines in the order they were written; tests that count them clear the vector between
    // cases.
    std::vector<std::string> logged;
};

TEST_F(GameDataTest, AFreshInstallationReadsDefaults) {
    EXPECT_EQ(Data().GetGems(), 0);
    EXPECT_FALSE(Data().GetBool("first_sign"));
    EXPECT_TRUE(Data().GetBool("guide_id_1", true));
    EXPECT_EQ(Data().GetLong("shop_watch_video_last_time", 0), 0);
    EXPECT_EQ(Data().GetInt("buy_sdk_user_type", -1234), -1234);
    EXPECT_EQ(Data().GetString("LastShowPanelTime", "0"), "0");
    EXPECT_EQ(Data().GetFloat("volume"), 0.0f);
    EXPECT_FALSE(Data().HasKey("gems"));
}

// SetBool stores 1 or 0 under the same integer entry that GetInt reads, so a stored false also
// wins over a default of true.
TEST_F(GameDataTest, BooleansAreIntegersAndAnyNonZeroIsTrue) {
    Data().SetBool("k", true);
    EXPECT_EQ(Data().GetInt("k"), 1);
    Data().SetInt("k", 7);
    EXPECT_TRUE(Data().GetBool("k"));
    Data().SetInt("k", -1);
    EXPECT_TRUE(Data().GetBool("k"));
    Data().SetBool("k", false);
    EXPECT_FALSE(Data().GetBool("k", true));
    EXPECT_EQ(Data().GetInt("k", 9), 0);
}

TEST_F(GameDataTest, LongsAreDecimalTextAndAnythingElseReadsTheDefault) {
    Data().SetLong("t", -5);
    EXPECT_EQ(Storage().GetString("t"), "-5");
    // The digits of the smallest value, 9223372036854775808, do not fit a positive 64-bit integer,
    // so the sign has to be parsed together with them.
    Data().SetLong("t", std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(Data().GetLong("t"), std::numeric_limits<std::int64_t>::min());

    // The whole text must be a number in range: "12abc" gives the fallback 3, not 12, and so does
    // the last case, which is one above the maximum. A plus sign or surrounding space is refused
    // too.
    const std::pair<const char*, std::int64_t> cases[] = {
        {"1797987723", 1797987723},
        {"0", 0},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"abc", 3},
        {"12abc", 3},
        {"", 3},
        {"+5", 3},
        {" 5", 3},
        {"5 ", 3},
        {"1.5", 3},
        {"9223372036854775808", 3},
    };
    for (const auto& [text, expected] : cases) {
        // Written past GameData, since SetLong could not produce most of these texts.
        Storage().SetString("t", text);
        EXPECT_EQ(Data().GetLong("t", 3), expected) << '"' << text << '"';
    }
    // The platform keeps integers and strings apart: an integer entry is not a long.
    Data().SetInt("i", 42);
    EXPECT_EQ(Data().GetLong("i", 3), 3);
}

TEST_F(GameDataTest, MaxIntStoresOnlyAGreaterValue) {
    // Neither -1 nor 0 is greater than the 0 a missing key stands for, so no entry is created.
    Data().MaxInt("best", -1);
    Data().MaxInt("best", 0);
    EXPECT_FALSE(Data().HasKey("best")) << "a missing key counts as 0";
    Data().MaxInt("best", 5);
    Data().MaxInt("best", 4);
    EXPECT_EQ(Data().GetInt("best"), 5);
    Data().SetInt("negative", -10);
    // An existing negative value is compared as it is: -3 is greater than -10 and replaces it,
    // although it is below 0.
    Data().MaxInt("negative", -3);
    EXPECT_EQ(Data().GetInt("negative"), -3);
}

TEST_F(GameDataTest, AddIntStartsFromZeroAndWrapsAt32Bits) {
    Data().AddInt("gifts", 1);
    Data().AddInt("gifts", 1);
    EXPECT_EQ(Data().GetInt("gifts"), 2);
    Data().SetInt("big", std::numeric_limits<int>::max());
    // 2147483647 + 1 must become -2147483648. Signed overflow is undefined in C++, so the addition
    // cannot be done in plain int.
    Data().AddInt("big", 1);
    EXPECT_EQ(Data().GetInt("big"), std::numeric_limits<int>::min());
    Data().AddInt("big", -1);
    EXPECT_EQ(Data().GetInt("big"), std::numeric_limits<int>::max());
}

TEST_F(GameDataTest, SettingGemsStoresThenAnnouncesEveryTime) {
    std::vector<int> seen;
    // The listener reads the balance back through GameData, so it would record the old number if
    // it ran before the store.
    GameData::onGemsChanged = [&seen] { seen.push_back(GameData::GetInstance().GetGems()); };
    Data().SetGems(30);
    // The same amount is announced again, unlike the array setters, which skip equal values.
    Data().SetGems(30);
    Data().SetGems(-5);
    EXPECT_EQ(seen, (std::vector<int>{30, 30, -5})) << "the balance is stored before listeners run";
    EXPECT_EQ(Storage().GetInt("gems"), -5);

    // Without a listener the setter must still store the balance.
    GameData::onGemsChanged = nullptr;
    Data().SetGems(1);
    EXPECT_EQ(Data().GetGems(), 1);
}

TEST_F(GameDataTest, ArrayElementsAreWrittenOnlyWhenTheyChange) {
    Data().SetIntInArray("k", 0, 0);
    EXPECT_FALSE(Data().HasKey("k")) << "a missing element already reads as 0";

    // Writing index 2 into an empty array pads indexes 0 and 1 with null, and those nulls read as
    // 0 until they are set.
    Data().SetIntInArray("k", 2, 7);
    EXPECT_EQ(Storage().GetString("k"), R"({"value":[null,null,7]})");
    Data().SetBoolInArray("k", 0, true);
    Data().SetFloatInArray("k", 1, 0.5f);
    Data().SetStringInArray("k", 3, "skin");
    EXPECT_EQ(Storage().GetString("k"), R"({"value":[1,0.5,7,"skin"]})");

    // With the document cached, equal values must leave the stored text alone.
    Storage().SetString("k", "sentinel");
    // The setters compare with the cached document, not with the storage, so the planted sentinel
    // survives only if no write happens.
    Data().SetIntInArray("k", 2, 7);
    Data().SetBoolInArray("k", 0, true);
    Data().SetFloatInArray("k", 1, 0.5f);
    Data().SetStringInArray("k", 3, "skin");
    EXPECT_EQ(Storage().GetString("k"), "sentinel");
}

TEST_F(GameDataTest, ElementGettersReadOtherTypesAndMissingElementsAsZero) {
    // Read as ints, 2.9 is cut to 2 and true counts as 1. Text, an object, and numbers outside the
    // int range (1e30 and 4294967296) give 0, as does index 7, which is past the end.
    Storage().SetString("k", R"({"value":["x",2.9,true,{"a":1},1e30,4294967296,-3]})");
    const std::vector<int> ints = {0, 2, 1, 0, 0, 0, -3, 0};
    for (int i = 0; i < static_cast<int>(ints.size()); ++i)
        EXPECT_EQ(Data().GetIntInArray("k", i), ints[i]) << i;
    EXPECT_FLOAT_EQ(Data().GetFloatInArray("k", 1), 2.9f);
    EXPECT_EQ(Data().GetFloatInArray("k", 0), 0.0f);
    EXPECT_FALSE(Data().GetBoolInArray("k", 0));
    EXPECT_TRUE(Data().GetBoolInArray("k", 1));
    EXPECT_FALSE(Data().GetBoolInArray("k", 99));
    EXPECT_EQ(Data().GetStringInArray("k", 0), "x");
    // A number is not converted to text; nullopt covers both a wrong type and a missing element.
    EXPECT_EQ(Data().GetStringInArray("k", 1), std::nullopt);
    EXPECT_EQ(Data().GetStringInArray("k", 99), std::nullopt);
    // A negative index is a caller's mistake and throws, while an index past the end is normal and
    // reads as zero.
    EXPECT_THROW(Data().GetIntInArray("k", -1), std::logic_error);
    EXPECT_THROW(Data().SetIntInArray("k", -1, 5), std::logic_error);
}

TEST_F(GameDataTest, DocumentsAreCachedForTheRun) {
    Storage().SetString("k", R"({"value":[1]})");
    // This read parses the text and fills the cache; from here on array reads for "k" ignore the
    // storage until a restart.
    EXPECT_EQ(Data().GetIntInArray("k", 0), 1);
    Data().SetString("k", R"({"value":[2]})");
    EXPECT_EQ(Data().GetIntInArray("k", 0), 1) << "a plain write is not seen by the cached document";
    Restart();
    EXPECT_EQ(Data().GetIntInArray("k", 0), 2);
}

TEST_F(GameDataTest, GetJsonAndSaveJsonRoundTripAnObject) {
    // SaveJson writes the cached document, so a key that was never read has nothing to save and no
    // entry appears.
    Data().SaveJson("never-read");
    EXPECT_FALSE(Data().HasKey("never-read"));

    // The reference points into the cache, so the edits below reach the storage only with
    // SaveJson.
    json& document = Data().GetJson("obj");
    EXPECT_TRUE(document.is_object());
    EXPECT_TRUE(document.empty());
    document["level"] = 3;
    document["name"] = "a b";
    Data().SaveJson("obj");
    EXPECT_EQ(Storage().GetString("obj"), R"({"level":3,"name":"a b"})");
    Restart();
    EXPECT_EQ(Data().GetJson("obj")["level"], 3);
}

// Unreadable JSON must neither stop the game nor be lost before the game writes a new value.
TEST_F(GameDataTest, BadStoredTextReadsEmptyAndIsKeptUntilANewValueIsWritten) {
    // Broken syntax, valid JSON that is not an object, empty text and cut-off text all have to
    // behave alike.
    for (const char* bad : {"{not json", "[1,2]", "5", "", R"({"value":)"}) {
        SCOPED_TRACE(bad);
        // Without this the document cached in the previous round would hide the newly planted
        // text.
        Restart();
        logged.clear();
        Storage().SetString("arr", bad);
        Storage().SetString("obj", bad);

        // "arr" is read twice and "obj" once, yet two log lines are expected, because the failed
        // parse leaves an empty document in the cache.
        EXPECT_TRUE(Data().GetArray("arr").empty());
        EXPECT_EQ(Data().GetIntInArray("arr", 0), 0);
        EXPECT_TRUE(Data().GetJson("obj").empty());
        ASSERT_EQ(logged.size(), 2u) << "one line per key, however often it is read";
        EXPECT_EQ(logged[0].rfind("GameData: ", 0), 0u) << logged[0];
        EXPECT_NE(logged[0].find("'arr'"), std::string::npos) << logged[0];

        // The empty document already reads as 0 at index 0, so storing 0 is no change and the bad
        // text stays. Only the 4 below replaces it, and "obj" is never written.
        Data().SetIntInArray("arr", 0, 0);
        EXPECT_EQ(Storage().GetString("arr"), bad) << "an equal value writes nothing";
        Data().SetIntInArray("arr", 0, 4);
        EXPECT_EQ(Storage().GetString("arr"), R"({"value":[4]})");
        EXPECT_EQ(Storage().GetString("obj"), bad);
    }
}

TEST_F(GameDataTest, AValueMemberThatIsNotAnArrayReadsAsEmpty) {
    Storage().SetString("k", R"({"value":5,"other":true})");
    EXPECT_TRUE(Data().GetArray("k").empty());
    EXPECT_EQ(logged.size(), 1u);
    // Only the "value" member is replaced by an array; other members of the document are kept. The
    // library sorts object keys, so "other" comes first.
    Data().SetIntInArray("k", 0, 1);
    EXPECT_EQ(Storage().GetString("k"), R"({"other":true,"value":[1]})");
}

TEST_F(GameDataTest, SubDocumentsAreChangedInPlaceAndSavedByTheCaller) {
    Storage().SetString("k", R"({"value":[{"n":1},5]})");
    json* first = Data().GetSubJsonInArray("k", 0);
    ASSERT_NE(first, nullptr);
    // The member is read as 0 when missing: "n" goes from 1 to 3, and "m" starts at -1.
    GameData::AddToJsonNode(*first, "n", 2);
    GameData::AddToJsonNode(*first, "m", -1);
    EXPECT_EQ(Storage().GetString("k"), R"({"value":[{"n":1},5]})") << "AddToJsonNode writes nothing";
    Data().SaveJson("k");
    EXPECT_EQ(Storage().GetString("k"), R"({"value":[{"m":-1,"n":3},5]})");
    EXPECT_EQ(Data().GetSubJsonInArray("k", 1), nullptr) << "not an object";
    EXPECT_EQ(Data().GetSubJsonInArray("k", 2), nullptr) << "past the end";

    // The static overload works on any JSON object the caller holds and takes the name of the
    // array member, with no storage or cache involved.
    json holder = json::parse(R"({"list":[{"a":1}],"scalar":3})");
    json* inner = GameData::GetSubJsonInArray(holder, "list", 0);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ((*inner)["a"], 1);
    EXPECT_EQ(GameData::GetSubJsonInArray(holder, "scalar", 0), nullptr);
    EXPECT_EQ(GameData::GetSubJsonInArray(holder, "missing", 0), nullptr);
}

TEST_F(GameDataTest, AddToJsonNodeWrapsAndRefusesNonObjects) {
    json node = {{"count", std::numeric_limits<int>::max()}};
    GameData::AddToJsonNode(node, "count", 1);
    EXPECT_EQ(node["count"], std::numeric_limits<int>::min());
    // A default-constructed json is null, and it is turned into an object on the first addition.
    // An array is refused, since it has no named members.
    json empty;
    GameData::AddToJsonNode(empty, "count", 4);
    EXPECT_EQ(empty.dump(), R"({"count":4})");
    json array = json::array();
    EXPECT_THROW(GameData::AddToJsonNode(array, "count", 1), std::logic_error);
}

TEST_F(GameDataTest, DeleteKeyRemovesAnyKindAndSaveKeepsValues) {
    Data().SetInt("a", 1);
    Data().SetString("b", "x");
    Data().DeleteKey("a");
    EXPECT_FALSE(Data().HasKey("a"));
    EXPECT_TRUE(Data().HasKey("b"));
    Data().Save();
    EXPECT_EQ(Data().GetString("b"), "x");
}

}  // namespace
}  // namespace rebound
