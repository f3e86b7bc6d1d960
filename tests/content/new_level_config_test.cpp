/*
 * Checks how a sheet of tag levels becomes levelTagList and when a level on that list counts as
 * one. Load writes the sheet's JSON as an asset and runs Init, which fills the list; IsTagLv then
 * answers from the list and the audience flag together. The config is a singleton, so its list
 * stays until the next Init.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/NewLevelConfig.h"
#include "services/GameData.h"
#include "tests/content/ContentTestBase.h"

namespace rebound {
namespace {

class NewLevelConfigTest : public test::ContentTest {
protected:
    void Load(const std::string& sheet) {
        UseAssets(WriteAssets({{"Level_Tag_Sheet1", sheet}}));
        NewLevelConfig::Instance().Init();
    }
    static void SetCashRewardUser(bool user) {
        GameData::GetInstance().SetBool(NewLevelConfig::CASH_REWARD_USER_KEY, user);
    }
    static bool IsTag(int level) { return NewLevelConfig::Instance().IsTagLv(level); }
};

TEST_F(NewLevelConfigTest, TagLevelsCountOnlyForTheCashRewardAudience) {
    Load(R"({"excel":[{"level":5},{"level":"12"},{"level":" 30 "}]})");
    EXPECT_EQ(NewLevelConfig::Instance().levelTagList, (std::vector<int>{5, 12, 30}));

    for (int level : {5, 12, 30, 6}) EXPECT_FALSE(IsTag(level)) << level;  // flag unset: never
    // The flag takes effect without another Init, so it can change after the sheet is loaded.
    SetCashRewardUser(true);
    EXPECT_TRUE(IsTag(5));
    EXPECT_TRUE(IsTag(12));
    EXPECT_TRUE(IsTag(30));
    EXPECT_FALSE(IsTag(6));
    SetCashRewardUser(false);
    EXPECT_FALSE(IsTag(5));
}

TEST_F(NewLevelConfigTest, EmptyMissingOrMalformedSheetsGiveFewerOrNoTagLevels) {
    SetCashRewardUser(true);
    Load(R"({"excel":[]})");
    EXPECT_FALSE(IsTag(1));
    EXPECT_TRUE(logged.empty());

    // Each unreadable "level" is left out with a line of its own; the rest still count.
    Load(R"({"excel":[{"level":12.5},{"level":"twelve"},{"lvl":3},7,{"level":""},{"level":4}]})");
    // Five of the six entries are dropped: 12.5, "twelve", the object without "level", the bare 7
    // and the empty string. Only 4 is left.
    EXPECT_EQ(NewLevelConfig::Instance().levelTagList, (std::vector<int>{4}));
    EXPECT_EQ(logged.size(), 5u);
    EXPECT_TRUE(Logged("Level_Tag_Sheet1 row 2: \"level\" is not a decimal integer"));

    logged.clear();
    UseAssets(WriteAssets({}));
    NewLevelConfig::Instance().Init();  // replaces the list, even with nothing
    EXPECT_TRUE(NewLevelConfig::Instance().levelTagList.empty());
    EXPECT_FALSE(IsTag(4));
    // An absent sheet logs one line, whereas the empty one above logs none.
    EXPECT_EQ(logged.size(), 1u);
}

}  // namespace
}  // namespace rebound
