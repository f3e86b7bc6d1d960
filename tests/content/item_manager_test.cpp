/*
 * Checks the item inventory: how it is stored and read back, how items are built with their
 * skills, and how grants reach the popup, the gem count and the statistics. The fixture loads the
 * good content, builds a popup in its own scene and listens for item changes. Tests of stored text
 * write it straight to the player storage and then call Init, which is when the manager reads it.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/ItemManager.h"
#include "content/NormalSkill.h"
#include "engine/core/Scene.h"
#include "engine/render/Text.h"
#include "engine/storage/KeyValueStorage.h"
#include "screens/ObtainItemDialog.h"
#include "services/GameData.h"
#include "tests/content/ContentTestBase.h"
#include "tests/services/StatisticsCapture.h"
#include "ui/EventDispatcher.h"
#include "ui/GameEvent.h"

namespace rebound {
namespace {

// The listener is a plain function given as a template argument and can capture nothing, so its
// count lives at namespace scope and SetUp sets it back to zero.
int gItemEvents = 0;
void CountItemEvent() {
    ++gItemEvents;
}
int gGemEvents = 0;
void CountGemEvent() {
    ++gGemEvents;
}

class ItemManagerTest : public test::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        testing::StatisticsCapture::Install(logged);
        UseAssets(test::ContentFixture("good"));
        ExcelDataManager::Instance().Init();
        engine::Scene::SetCurrent(&scene);
        popup = &ObtainItemDialog::Create(scene.Root().CreateChild("Canvas"));
        Items().SetObtainedItemsView(popup);
        gItemEvents = 0;
        EventDispatcher::AddEventListener(GameEvent::OnActiveItemChange,
                                          EventDispatcher::Func::Of<&CountItemEvent>());
    }
    // The scene and its popup are destroyed after this, so the manager and the current-scene
    // pointer must let go of them here. The listener is removed too, or the next test would
    // register it a second time.
    void TearDown() override {
        engine::NativeBridge::Reset();
        EventDispatcher::RemoveEventListener(GameEvent::OnActiveItemChange,
                                             EventDispatcher::Func::Of<&CountItemEvent>());
        Items().SetObtainedItemsView(nullptr);
        engine::Scene::SetCurrent(nullptr);
        ContentTest::TearDown();
    }

    static std::string Stored() {
        return engine::PlayerStorage::Get().GetString(ItemManager::ITEM_LIST_KEY, "<none>");
    }
    static void Store(const std::string& text) {
        engine::PlayerStorage::Get().SetString(ItemManager::ITEM_LIST_KEY, text);
    }
    static ItemManager& Items() { return ItemManager::Instance(); }

    engine::Scene scene;
    ObtainItemDialog* popup = nullptr;
};

TEST_F(ItemManagerTest, InventoryIsStoredAsTheDictionaryEnvelopeInInsertionOrder) {
    Items().Init();
    EXPECT_EQ(Items().GetItemList().Size(), 0u);  // a missing key is an empty inventory

    Items().AddItem(104, 2, false);
    Items().AddItem(101, 1, false);
    Items().AddItem(104, 3, false);
    // The second grant of 104 adds to its entry, 2 + 3 = 5, and leaves it in first place. It still
    // announces a change, hence three events for two entries.
    EXPECT_EQ(Stored(), R"({"keys":[104,101],"values":[5,1]})");
    EXPECT_EQ(gItemEvents, 3);

    // Removing more than is held removes the entry; removal announces nothing.
    Items().RemoveItem(104, 9);
    EXPECT_EQ(Items().GetItemCount(104), 0);
    EXPECT_EQ(Stored(), R"({"keys":[101],"values":[1]})");
    Items().RemoveItem(101, 1);
    EXPECT_EQ(Stored(), R"({"keys":[],"values":[]})");
    EXPECT_EQ(gItemEvents, 3);

    // What was written is what a later run reads.
    Items().AddItem(103, 4, false);
    // Dropping the manager leaves the stored text in place, so the count of 4 can only come from
    // reading it back.
    ItemManager::ResetForTests();
    Items().Init();
    EXPECT_EQ(Items().GetItemCount(103), 4);
}

TEST_F(ItemManagerTest, StoredTextThatDoesNotParseReadsAsEmptyAndStaysUntilTheNextWrite) {
    struct Case {
        const char* stored;
        int count101;
        bool logged;
    };
    // An empty object is a valid empty inventory and logs nothing. Cut-off JSON, an array at the
    // top and keys that are not an array all count as unreadable: the inventory is empty, one
    // message is logged and the text stays as it was.
    for (const Case& c : {Case{"{}", 0, false}, Case{R"({"keys":[101],"values":[7]})", 7, false},
                          Case{"{\"keys\":[101],", 0, true}, Case{"[1,2]", 0, true},
                          Case{R"({"keys":"101","values":[7]})", 0, true}}) {
        ItemManager::ResetForTests();
        logged.clear();
        Store(c.stored);
        Items().Init();
        EXPECT_EQ(Items().GetItemCount(101), c.count101) << c.stored;
        EXPECT_EQ(Logged("ItemManager stored itemList is unreadable"), c.logged) << c.stored;
        EXPECT_EQ(Stored(), c.stored);
    }
    Items().AddItem(101, 1, false);
    EXPECT_EQ(Stored(), R"({"keys":[101],"values":[1]})");
}

TEST_F(ItemManagerTest, RemovingAnAbsentItemWritesNothing) {
    Store("{\"keys\":[101],");
    Items().Init();
    Items().RemoveItem(102, 1);
    // Even unreadable text survives, because a removal that finds no entry does not save.
    EXPECT_EQ(Stored(), "{\"keys\":[101],");
}

TEST_F(ItemManagerTest, ItemsAreBuiltFromTheirRowsWithTheSkillLinkedBack) {
    const auto laser = Items().GetItemById(101);
    ASSERT_NE(laser, nullptr);
    EXPECT_EQ(laser->itemId, 101);
    ASSERT_NE(laser->GetSkill(), nullptr);
    EXPECT_EQ(laser->GetSkill()->SkillId(), 101);
    EXPECT_EQ(laser->GetSkill()->item, laser.get());
    EXPECT_NE(laser->GetSkill()->GetEffect(), nullptr);
    // The first item is still held here, so a different address really means a second skill object
    // and not reused memory.
    EXPECT_NE(Items().GetItemById(101)->GetSkill(), laser->GetSkill());  // a new skill every time

    EXPECT_EQ(Items().GetItemById(999), nullptr);  // no item row
    EXPECT_EQ(Items().GetItemById(10), nullptr);   // its skill 0 has no skill row
}

TEST_F(ItemManagerTest, GrantsWithThePopupQueueTheirIconAndCount) {
    GameData::onGemsChanged = CountGemEvent;
    gGemEvents = 0;
    GameData::GetInstance().SetGems(10);

    Items().AddGems(200, 5, true);
    Items().AddItem(104, 1, true);
    EXPECT_EQ(GameData::GetInstance().GetGems(), 210);
    // One event comes from SetGems(10) and one from the grant of 200; the item grant adds none.
    EXPECT_EQ(gGemEvents, 2);
    EXPECT_TRUE(Logged("op=bricks_gems_get object=200 entrance= tab=5"));

    ASSERT_TRUE(popup->IsShowing());
    // The popup shows one grant at a time in the order they were made, and ShowNext moves on or
    // closes it after the last. The text is the amount granted, 200, not the new total of 210.
    EXPECT_EQ(popup->IconSprite(), "BrickGame/UIres/gems");
    EXPECT_EQ(popup->m_CountText->text, "X200");
    popup->ShowNext();
    EXPECT_EQ(popup->IconSprite(), "BrickGame/UIres/item_row_bomb");
    EXPECT_EQ(popup->m_CountText->text, "X1");
    popup->ShowNext();
    EXPECT_FALSE(popup->IsShowing());

    Items().AddGems(5, 3, false);
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_EQ(GameData::GetInstance().GetGems(), 215);
}

TEST_F(ItemManagerTest, WithoutAPopupGrantsStillCount) {
    Items().SetObtainedItemsView(nullptr);
    Items().AddGems(20, 3, true);
    Items().AddItem(101, 2, true);
    // The missing popup costs only the display and a log line; both grants are still credited.
    EXPECT_EQ(GameData::GetInstance().GetGems(), 20);
    EXPECT_EQ(Items().GetItemCount(101), 2);
    EXPECT_TRUE(Logged("no obtained-item popup"));
}

}  // namespace
}  // namespace rebound
