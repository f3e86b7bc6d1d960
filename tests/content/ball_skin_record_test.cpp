/*
 * Checks how the owned ball skins and the skin in use are kept in GameData, over an in-memory
 * player storage installed for each test. GameData is reset after the storage is swapped in and
 * again before it is taken away, so no test sees another's skins.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/BallSkinRecord.h"
#include "engine/storage/KeyValueStorage.h"
#include "services/GameData.h"

namespace rebound {
namespace {

class BallSkinRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlayerStorage::Install(engine::KeyValueStorage::OpenInMemory());
        GameData::ResetForTests();
    }
    void TearDown() override {
        GameData::ResetForTests();
        engine::PlayerStorage::Install(nullptr);
    }
};

TEST_F(BallSkinRecordTest, Skin1IsAlwaysOwnedWhateverTheStoredListSays) {
    struct Case {
        const char* stored;
        std::vector<int> owned;
    };
    // Skin 1 is put in front when the list lacks it, so [3,5] reads as 1, 3, 5, while [4,1]
    // already has it and keeps its order. Missing or unreadable text reads as skin 1 alone.
    const Case cases[] = {
        {nullptr, {1}},    {"{}", {1}}, {R"({"excel":[3,5]})", {1, 3, 5}}, {R"({"excel":[4,1]})", {4, 1}},
        {"not json", {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        if (c.stored) GameData::GetInstance().SetString(BallSkinRecord::OWNED_KEY, c.stored);
        EXPECT_EQ(BallSkinRecord::Owned(), c.owned);
        GameData::GetInstance().DeleteKey(BallSkinRecord::OWNED_KEY);
    }
}

TEST_F(BallSkinRecordTest, ABoughtSkinIsStoredOnceAndTheSkinInUseStartsAt1) {
    EXPECT_EQ(BallSkinRecord::Current(), 1);
    BallSkinRecord::AddOwned(6);
    BallSkinRecord::AddOwned(6);
    EXPECT_EQ(GameData::GetInstance().GetString(BallSkinRecord::OWNED_KEY), R"({"excel":[1,6]})");
    EXPECT_TRUE(BallSkinRecord::Owns(6));
    EXPECT_FALSE(BallSkinRecord::Owns(2));
    BallSkinRecord::SetCurrent(6);
    EXPECT_EQ(BallSkinRecord::Current(), 6);
}

}  // namespace
}  // namespace rebound
