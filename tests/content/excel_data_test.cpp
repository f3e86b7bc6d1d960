/*
 * Checks how the Excel sheets are read into their tables and how the board uses them afterwards. A
 * test points the assets at a fixture or at sheets it writes itself, loads one table with LoadData
 * or all with Init, and then looks at the rows, the reported problems and the log. The tables are
 * shared instances, so rows stay until a load replaces them or a reset clears them. The last test
 * follows the links that Init makes from the tables to the board and the inventory.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "board/BoardLevels.h"
#include "board/SkillBase.h"
#include "board/skilleffects/ObtainItemEffect.h"
#include "content/BallSkinData.h"
#include "content/EffectData.h"
#include "content/ItemData.h"
#include "content/ItemManager.h"
#include "content/ItemType.h"
#include "content/LevelData.h"
#include "content/ShopData.h"
#include "content/SkillData.h"
#include "tests/content/ContentTestBase.h"

namespace rebound {
namespace {

// Lists the ids in the order the map iterates, which the tests expect to be sheet order: 101 comes
// before 100 in the item table.
template <typename Row>
std::vector<int> Ids(const ExcelData<Row>& table) {
    std::vector<int> ids;
    for (const auto& [id, row] : table.dataMap) ids.push_back(id);
    return ids;
}

class ExcelDataTest : public test::ContentTest {};

TEST_F(ExcelDataTest, InitLoadsEveryTableInSheetOrderWithExtraKeysIgnoredAndMissingColumnsZero) {
    UseAssets(test::ContentFixture("good"));
    ExcelDataManager::Instance().Init();

    EXPECT_EQ(Ids(ItemData::Instance()), (std::vector<int>{101, 100, 103, 104, 102, 105, 6, 7, 10, 13}));
    EXPECT_EQ(Ids(SkillData::Instance()), (std::vector<int>{100, 101, 103, 104, 6, 7, 13}));
    EXPECT_EQ(EffectData::Instance().dataMap.Size(), 11u);
    EXPECT_EQ(Ids(LevelData::Instance()), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Ids(BallSkinData::Instance()), (std::vector<int>{1, 2}));
    EXPECT_EQ(Ids(ShopData::Instance()), (std::vector<int>{1, 2, 3, 4}));

    const ItemData& laser = *ItemData::Instance().Find(101);  // its row has a "designerNote" key
    EXPECT_EQ(laser.type, static_cast<int>(ItemType::Active));
    EXPECT_EQ(laser.price, 30);
    EXPECT_EQ(laser.icon, "item_laser");
    const ItemData& ray = *ItemData::Instance().Find(7);  // no affectGame column
    EXPECT_EQ(ray.affectGame, 0);
    const LevelData& second = *LevelData::Instance().Find(2);  // no bricks column
    EXPECT_EQ(second.name, "fixture_level_b");
    EXPECT_EQ(second.ballNum, 4);
    EXPECT_EQ(second.bricks, 0);
    EXPECT_EQ(SkillData::Instance().Find(6)->effectParam, "ballNum:1,round:-1,isBase:1");
    EXPECT_DOUBLE_EQ(ShopData::Instance().Find(3)->price, 99.5);
    // Extra keys and missing columns are accepted silently; the faults in the cases below each
    // leave a log line.
    EXPECT_TRUE(logged.empty()) << logged.front();
}

// One faulty sheet and the outcome it must have. When the sheet cannot be read as a whole, the
// table keeps its earlier rows. When only a row or a cell is wrong, the new rows replace the old
// ones and just the faulty part is skipped or read as a default.
struct FailureCase {
    const char* what;
    std::optional<std::string> sheet;  // none: the file does not exist
    std::vector<int> ids;              // the table afterwards; it held {42} before
    const char* logPart;
};

class ExcelDataFailures : public test::ContentTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ExcelDataFailures, EndAsDecidedWithOneLogLineEach) {
    const FailureCase& c = GetParam();
    ExcelData<LevelData>& table = LevelData::Instance();
    // This row is the marker for the two outcomes: 42 still in the table means the load left it
    // alone, 42 gone means the load replaced it.
    table.dataMap.Set(42, LevelData{42, "earlier", 1, 1, 0});
    std::map<std::string, std::string> sheets;
    if (c.sheet) sheets["Level_Sheet1"] = *c.sheet;
    UseAssets(WriteAssets(sheets));

    const SheetLoad load = table.LoadData();

    EXPECT_EQ(Ids(table), c.ids);
    EXPECT_TRUE(Logged(c.logPart)) << "logged: " << (logged.empty() ? "nothing" : logged.front());
    // One fault must give exactly one log line and one reported problem, so a fault reported twice
    // fails as well.
    EXPECT_EQ(logged.size(), 1u);
    ASSERT_EQ(load.problems.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, ExcelDataFailures,
    ::testing::Values(
        FailureCase{"missing sheet", std::nullopt, {42}, "Cannot load json file: Level_Sheet1"},
        FailureCase{
            "not JSON", std::string(R"({"excel":[{"id":1)"), {42}, "Cannot load json file: Level_Sheet1"},
        FailureCase{
            "no excel array", std::string(R"({"rows":[]})"), {42}, "Cannot load json file: Level_Sheet1"},
        FailureCase{"repeated id keeps the first",
                    std::string(R"({"excel":[{"id":1,"name":"a"},{"id":1,"name":"b"},{"id":2}]})"),
                    {1, 2},
                    "row 2: repeats id 1; skipped"},
        FailureCase{"row that is not an object",
                    std::string(R"({"excel":[{"id":1},7,{"id":2}]})"),
                    {1, 2},
                    "row 2: is not an object; skipped"},
        FailureCase{"text in an integer column",
                    std::string(R"({"excel":[{"id":1,"ballNum":"three"}]})"),
                    {1},
                    "row 1: column \"ballNum\" is not an integer; read as 0"},
        FailureCase{"row without id", std::string(R"({"excel":[{"name":"x"}]})"), {0}, "row 1: has no id"}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "not JSON" becomes
        // "not_JSON". The cast is needed because isalnum is undefined for negative char values.
        std::string name = info.param.what;
        for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// The parameterized case compares ids only and would also pass if the second row had overwritten
// the first; the name shows which one was kept.
TEST_F(ExcelDataTest, RepeatedIdKeepsTheFirstRow) {
    UseAssets(WriteAssets({{"Level_Sheet1", R"({"excel":[{"id":1,"name":"a"},{"id":1,"name":"b"}]})"}}));
    LevelData::Instance().LoadData();
    EXPECT_EQ(LevelData::Instance().Find(1)->name, "a");
}

TEST_F(ExcelDataTest, ValuesOfTheWrongKindReadAsDecided) {
    UseAssets(WriteAssets({{"Shop_Sheet1", R"({"excel":[
        {"id":1,"item":2.0,"price":"150","discount":30,"label":null,"name":true}]})"}}));
    const SheetLoad load = ShopData::Instance().LoadData();
    const ShopData& row = *ShopData::Instance().Find(1);
    EXPECT_EQ(row.item, 2);            // an integral real keeps its value
    EXPECT_DOUBLE_EQ(row.price, 0.0);  // text is no number
    EXPECT_EQ(row.discount, "30");     // a number in a text column reads as its text
    EXPECT_EQ(row.label, 0);           // null is a missing cell, not a fault
    EXPECT_EQ(row.name, "");
    // The four are item, price, discount and name. The real 2.0 is reported even though its value
    // is kept, and the null label is not reported.
    EXPECT_EQ(load.problems.size(), 4u);
}

TEST_F(ExcelDataTest, ShopPricesLabelsAndSkinRows) {
    UseAssets(test::ContentFixture("good"));
    ShopData::Instance().LoadData();

    struct PriceCase {
        double price;
        int charged;
        const char* shown;
    };
    // The charged price drops the fraction without rounding, so 99.9 charges 99, and stops at the
    // largest int for 1e12. The shown text keeps the full value and has no decimals for whole
    // numbers.
    for (const PriceCase& c :
         {PriceCase{150.0, 150, "150"}, PriceCase{99.5, 99, "99.5"}, PriceCase{99.9, 99, "99.9"},
          PriceCase{0.0, 0, "0"}, PriceCase{1e12, 2147483647, "1000000000000"}}) {
        ShopData row;
        row.price = c.price;
        EXPECT_EQ(row.ChargedPrice(), c.charged) << c.price;
        EXPECT_EQ(row.PriceText(), c.shown) << c.price;
    }

    struct LabelCase {
        int label;
        std::optional<std::string> text;
    };
    for (const LabelCase& c : {LabelCase{0, std::nullopt}, LabelCase{4, std::nullopt}, LabelCase{1, "HOT"},
                               LabelCase{2, "FREE"}, LabelCase{3, "30%"}}) {
        ShopData row;
        row.label = c.label;
        // Set for every label, so the cases also show that only label 3 uses the discount: "30"
        // becomes "30%", while 1 and 2 have fixed texts and 0 and 4 have none.
        row.discount = "30";
        EXPECT_EQ(row.LabelText(), c.text) << c.label;
    }

    std::vector<int> skinRows;
    for (const ShopData& row : ShopData::GetItemsByType(static_cast<int>(ShopItemType::BallSkin)))
        skinRows.push_back(row.id);
    // Shop row 2 is of another type and is left out; the rest stay in sheet order.
    EXPECT_EQ(skinRows, (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(ShopData::Instance().Find(1)->ChargedPrice(), 150);
}

TEST_F(ExcelDataTest, BoardAsksTheTablesOnceInitHasRun) {
    UseAssets(test::ContentFixture("good"));
    // The fixture's row for item 10 says 0, so the same question is answered false after Init.
    // That change shows the answer now comes from the table.
    EXPECT_TRUE(BoardContent::AffectsGame(10));  // before Init the board's own default
    ExcelDataManager::Instance().Init();

    struct AffectCase {
        int brickType;
        bool affects;
    };
    // 1 has no row; 7 has no affectGame column; 10 says 0; 13 says 1; 101 is an active row.
    for (const AffectCase& c : {AffectCase{1, true}, AffectCase{7, false}, AffectCase{10, false},
                                AffectCase{13, true}, AffectCase{101, false}}) {
        EXPECT_EQ(BoardContent::AffectsGame(c.brickType), c.affects) << c.brickType;
    }

    const auto addBall = BoardContent::PassiveSkillFor(6);
    // A null skill ends the test here, before the lines below dereference it.
    ASSERT_NE(addBall, nullptr);
    EXPECT_EQ(addBall->SkillId(), 6);
    EXPECT_EQ(addBall->Trigger(), SkillTriggerType::BallCollider);
    EXPECT_EQ(BoardContent::PassiveSkillFor(13)->Trigger(), SkillTriggerType::BrickClear);
    EXPECT_EQ(BoardContent::PassiveSkillFor(10), nullptr);   // passive row with skill 0
    EXPECT_EQ(BoardContent::PassiveSkillFor(1), nullptr);    // no row
    EXPECT_EQ(BoardContent::PassiveSkillFor(101), nullptr);  // an active row
    EXPECT_NE(BoardContent::PassiveSkillFor(6), addBall);    // never shared

    const std::optional<BoardLevelRow> level = BoardLevels::Find(3);
    ASSERT_TRUE(level.has_value());
    EXPECT_EQ(level->name, "fixture_level_a");
    EXPECT_EQ(level->ballNum, 5);
    EXPECT_EQ(level->maxScore, 500);
    EXPECT_FALSE(BoardLevels::Find(4).has_value());

    // The obtain-item brick's gift reaches the inventory, and an id the item table lacks is refused.
    ASSERT_TRUE(ObtainItemEffect::sAddItem);
    // The count is taken first and the gain compared with it, so the check does not depend on what
    // the inventory held before.
    const int held = ItemManager::Instance().GetItemCount(101);
    EXPECT_TRUE(ObtainItemEffect::sAddItem(101, 2));
    EXPECT_EQ(ItemManager::Instance().GetItemCount(101), held + 2);
    EXPECT_FALSE(ObtainItemEffect::sAddItem(999, 1));

    // The reset has to undo each link made by Init: the gift hook is empty again, item 10 gets the
    // board's default and level 3 is no longer found. Otherwise later tests would see this
    // fixture's tables.
    ExcelDataManager::ResetForTests();
    EXPECT_FALSE(ObtainItemEffect::sAddItem);
    EXPECT_TRUE(BoardContent::AffectsGame(10));
    EXPECT_FALSE(BoardLevels::Find(3).has_value());
}

}  // namespace
}  // namespace rebound
