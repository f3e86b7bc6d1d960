/*
 * Puts one item button on a test board and checks its looks, its payment, its cooldown and its
 * once-a-round limit. The fixture gives each test empty storage, freshly loaded tables and a board
 * that is aiming with one ball. Button then sets the mode, level and passed levels, builds the
 * component and runs its first frame. The tests tap it or raise game events, and read the result
 * from the ball counts, the gems, the items held and the captured log, which also carries the
 * statistics lines. The last test needs no board and checks the item rules alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/ExcelDataManager.h"
#include "content/ItemManager.h"
#include "content/ItemRules.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/storage/KeyValueStorage.h"
#include "screens/ActiveItem.h"
#include "services/GameData.h"
#include "tests/board/bricks/brick_board.h"
#include "tests/content/ContentTestBase.h"
#include "tests/services/StatisticsCapture.h"
#include "ui/EventDispatcher.h"
#include "ui/GameEvent.h"
#include "ui/ResourceManager.h"

namespace rebound {
namespace {

// Not white, so that the icon's own colour can be told from the white that the cooldown paints.
constexpr engine::Color kIconColor = engine::Color::Rgb(0x40A0FF);

// Item 104 adds two base balls per use (its first level is 14); item 100 adds 30 extra balls, once a
// round; both as the "good" fixture tables say.
class ActiveItemTest : public testing::BrickBoard {
protected:
    void SetUp() override {
        BrickBoard::SetUp();
        // The sink comes first and the statistics go to the same list, so one search through it
        // covers both. Storage is replaced and the singletons are reset before the tables load, so
        // no gems, items or records carry over from an earlier test.
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
        testing::StatisticsCapture::Install(logged);
        engine::PlayerStorage::Install(engine::KeyValueStorage::OpenInMemory());
        GameData::ResetForTests();
        ItemManager::ResetForTests();
        ExcelDataManager::ResetForTests();
        engine::ResourceStore::SetRoot(test::ContentFixture("good"));
        ResourceManager::ResetCache();
        ExcelDataManager::Instance().Init();
        game->mGameState = GameState::Aiming;
        // The ball counts in the tests build on this 1: one use of item 104 makes it 3, the next
        // 5.
        game->mBallCount = 1;
    }

    void TearDown() override {
        // The sink holds a pointer to this fixture, so it has to go before the fixture does. The
        // board's own teardown comes last, the reverse of SetUp.
        engine::Log::SetSink({});
        engine::NativeBridge::Reset();
        ExcelDataManager::ResetForTests();
        ItemManager::ResetForTests();
        GameData::ResetForTests();
        BrickBoard::TearDown();
    }

    /// A button for itemId in a game of this mode and level, with `passed` levels in the record.
    ActiveItem& Button(int itemId, GameMode mode, int level, int passedLevels) {
        // Mode, level and record must be in place before the frame at the end of this method,
        // because the button settles its lock and its looks there and the tests read them straight
        // after.
        game->mGameMode = mode;
        game->mCurrentLevelId = level;
        SetPassedLevels(passedLevels);
        buttonNode = &scene->Root().CreateChild("Item" + std::to_string(itemId));
        buttonNode->Transform().sizeDelta = {150.0f, 150.0f};
        auto& button = buttonNode->AddComponent<ActiveItem>();
        button.m_ItemId = itemId;
        // Bare children are enough, as the tests look only at which of them are active, at the
        // count's text and at the icon's colour.
        button.m_Body = &buttonNode->CreateChild("body");
        button.m_Lock = &buttonNode->CreateChild("lock");
        button.m_HighLight = &buttonNode->CreateChild("highlight");
        button.m_JewelIcon = &buttonNode->CreateChild("jewel");
        button.m_JewelCount = &buttonNode->CreateChild("count").AddComponent<engine::Text>();
        button.m_Icon = &buttonNode->CreateChild("icon").AddComponent<engine::Image>(kIconColor);
        button.m_BrickGame = game;
        // Keeps the message instead of opening a dialog, so that a test can compare the whole list
        // of questions asked.
        button.showConfirmDialog = [this](std::string_view message) { confirms.emplace_back(message); };
        Advance(kFrame);  // Start
        return button;
    }

    /// Levels 1 to count in the board's passed-level record.
    void SetPassedLevels(int count) {
        // A reference, so the assignment empties the board's own record. Without that, a smaller
        // count after a larger one would leave the higher levels passed, as when the looks test
        // goes from 40 to 14.
        auto& record = game->GetPassLevelData();
        record = {};
        for (int level = 1; level <= count; ++level) record.Set(level, 3);
    }
    static void StartGameEvent() { EventDispatcher::TriggerEvent(GameEvent::OnGameStartEvent); }
    static int Gems() { return GameData::GetInstance().GetGems(); }
    // Searches everything logged since SetUp, not just since the last tap, so a negative check
    // speaks for the whole test up to that point.
    bool Logged(std::string_view part) const {
        return std::any_of(logged.begin(), logged.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    static bool Shown(const engine::Node* node) { return node->ActiveSelf(); }

    engine::Node* buttonNode = nullptr;
    std::vector<std::string> logged;
    std::vector<std::string> confirms;
};

// Level 14 highlights the item with 13 levels passed and with 40 alike. On the other normal levels
// the record decides: level 5 with 4 passed is locked, while level 3 with 20 passed shows the
// plain body. Classic and OneShoot show the body even with an empty record.
TEST_F(ActiveItemTest, LooksFollowTheModeTheLevelAndThePassedLevels) {
    struct Case {
        GameMode mode;
        int level;
        int passed;
        bool body, lock, highlight;
    };
    // Item 104 is first offered on level 14.
    for (const Case& c : {Case{GameMode::Normal, 5, 4, false, true, false},
                          Case{GameMode::Normal, 13, 12, false, true, false},
                          Case{GameMode::Normal, 14, 13, false, false, true},
                          Case{GameMode::Normal, 14, 40, false, false, true},
                          Case{GameMode::Normal, 15, 14, true, false, false},
                          Case{GameMode::Normal, 3, 20, true, false, false},
                          Case{GameMode::Classic, 0, 0, true, false, false},
                          Case{GameMode::OneShoot, 0, 0, true, false, false}}) {
        ActiveItem& button = Button(104, c.mode, c.level, c.passed);
        const std::string where = "level " + std::to_string(c.level) + " passed " + std::to_string(c.passed);
        EXPECT_EQ(Shown(button.m_Body), c.body) << where;
        EXPECT_EQ(Shown(button.m_Lock), c.lock) << where;
        EXPECT_EQ(Shown(button.m_HighLight), c.highlight) << where;
        EXPECT_EQ(button.isLock, c.lock) << where;
        // The flush removes the node at once, so no button of an earlier case is left in the scene
        // when the next one is built.
        buttonNode->Destroy();
        scene->FlushDestroyed();
    }
}

TEST_F(ActiveItemTest, ALockedButtonIgnoresTapsAndLogs) {
    GameData::GetInstance().SetGems(500);
    ActiveItem& button = Button(104, GameMode::Normal, 5, 4);
    button.OnClick();
    EXPECT_TRUE(Logged(">>>ISLOCK"));
    EXPECT_EQ(Gems(), 500);
    EXPECT_EQ(game->mBallCount, 1);

    // Passing enough levels unlocks it at the next game start.
    SetPassedLevels(13);
    // Level 20 is not the item's first level, so it is the 13 passed levels that unlock it here.
    game->mCurrentLevelId = 20;
    StartGameEvent();
    EXPECT_FALSE(button.isLock);
    // None is held, so this use is paid out of the 500 gems.
    button.OnClick();
    EXPECT_EQ(game->mBallCount, 3);
}

TEST_F(ActiveItemTest, PaysFromTheInventoryThenWithGemsAndRefusesAShortage) {
    // 45 gems cover one use at 40 and leave 5, so the taps that count go through the held item, a
    // purchase and a shortage in turn.
    GameData::GetInstance().SetGems(45);
    ItemManager::Instance().AddItem(104, 1, false);
    ActiveItem& button = Button(104, GameMode::Normal, 20, 19);
    EXPECT_EQ(button.m_JewelCount->text, "x1");
    EXPECT_FALSE(Shown(button.m_JewelIcon));

    button.OnClick();  // the one held: the entry goes and the price shows
    EXPECT_EQ(game->mBallCount, 3);
    EXPECT_EQ(ItemManager::Instance().GetItemCount(104), 0);
    EXPECT_EQ(Gems(), 45);
    EXPECT_EQ(button.m_JewelCount->text, "40");
    EXPECT_TRUE(Shown(button.m_JewelIcon));
    // The entrance is 1 for a use from the inventory and 2 for one bought on the spot. Object 5 is
    // the statistics code of item 104, which the last test checks.
    EXPECT_TRUE(Logged("op=bricks_prop_use object=5 entrance=1 tab=20"));

    button.OnClick();  // cooling down
    EXPECT_EQ(game->mBallCount, 3);
    // A little more than the half second of cooldown, so that the next tap counts.
    Advance(0.55f);

    button.OnClick();  // bought on the spot
    EXPECT_EQ(game->mBallCount, 5);
    EXPECT_EQ(Gems(), 5);
    EXPECT_TRUE(Logged("op=bricks_gems_expend object=1 entrance=5 tab=20"));
    EXPECT_TRUE(Logged("op=bricks_prop_use object=5 entrance=2 tab=20"));
    Advance(0.55f);

    button.OnClick();  // 5 gems for a price of 40: nothing charged, nothing used, the shop offered
    EXPECT_EQ(game->mBallCount, 5);
    EXPECT_EQ(Gems(), 5);
    EXPECT_EQ(confirms, (std::vector<std::string>{"Don't have enough Gems, Go shop some Gems?"}));
    EXPECT_TRUE(Logged("op=bricks_gems_lack object=1 entrance=5 tab=20"));
    // A refused tap uses nothing and so starts no cooldown.
    EXPECT_FALSE(button.IsCoolingDown());
}

TEST_F(ActiveItemTest, OnItsFirstLevelTheItemIsFreeEveryTimeAfterTheCooldown) {
    ActiveItem& button = Button(104, GameMode::Normal, 14, 13);
    for (int use = 1; use <= 3; ++use) {
        button.OnClick();
        // One ball at the start and two for each use: 3, 5, then 7.
        EXPECT_EQ(game->mBallCount, 1 + 2 * use);
        Advance(0.55f);
    }
    // With no gems and no items held, a tap that had to be paid for would log a shortage. Neither
    // that line nor a use line appears, so the free use is not reported at all.
    EXPECT_EQ(Gems(), 0);
    EXPECT_FALSE(Logged("bricks_prop_use"));
    EXPECT_FALSE(Logged("bricks_gems"));
}

TEST_F(ActiveItemTest, CooldownFadesTheIconInAndTakesTapsAgainAfterHalfASecond) {
    ItemManager::Instance().AddItem(104, 5, false);
    ActiveItem& button = Button(104, GameMode::Classic, 0, 0);
    button.OnClick();
    ASSERT_TRUE(button.IsCoolingDown());
    Advance(kFrame);
    EXPECT_EQ(button.m_Icon->color, engine::Color::Rgb(0xFFFFFF, 51));  // max(1/30, 0.2) of 255
    Advance(0.25f);
    // The first frame and the 15 frames of a quarter second make 16 of 30, an alpha of 136. The
    // tolerance of 1 leaves room for rounding.
    EXPECT_NEAR(button.m_Icon->color.a, (16.0f / 30.0f) * 255.0f, 1.0f);  // 16 frames of 30
    button.OnClick();
    EXPECT_EQ(ItemManager::Instance().GetItemCount(104), 4);
    Advance(0.25f);
    EXPECT_FALSE(button.IsCoolingDown());
    // 31 frames have passed, one more than the cooldown takes. The icon ends opaque and white, not
    // in kIconColor.
    EXPECT_EQ(button.m_Icon->color, engine::Color::Rgb(0xFFFFFF, 255));
    button.OnClick();
    EXPECT_EQ(ItemManager::Instance().GetItemCount(104), 3);
}

TEST_F(ActiveItemTest, AOneRoundItemIsUsedOnceARoundAndDimmedUntilTheRoundEnds) {
    ItemManager::Instance().AddItem(100, 5, false);
    ActiveItem& button = Button(100, GameMode::Classic, 0, 0);
    ASSERT_TRUE(button.isOneRound);
    button.OnClick();
    EXPECT_EQ(game->m_BallCountExtra, 30);
    EXPECT_FALSE(button.IsCoolingDown());  // the round limit replaces the cooldown
    // The dimming keeps the icon's own colour and lowers only its alpha, unlike the white of the
    // cooldown.
    EXPECT_EQ(button.m_Icon->color, kIconColor.WithAlpha(135));

    button.OnClick();
    // The first tap took one of the five; the second, in the same round, took nothing.
    EXPECT_EQ(ItemManager::Instance().GetItemCount(100), 4);

    EventDispatcher::TriggerEvent(GameEvent::OnRoundEndEvent);
    EXPECT_EQ(button.m_Icon->color, kIconColor);
    EXPECT_EQ(game->m_BallCountExtra, 0);  // the round's balls went back at its end
    button.OnClick();
    EXPECT_EQ(ItemManager::Instance().GetItemCount(100), 3);
}

TEST_F(ActiveItemTest, ATapCountsOnlyWhenReleasedOnTheButton) {
    ItemManager::Instance().AddItem(104, 5, false);
    ActiveItem& button = Button(104, GameMode::Classic, 0, 0);
    // The button is 150 wide and high. The first release, 400 to the side, falls outside it; the
    // second, at 30 and -20, falls inside and takes one item.
    button.OnPointerUp({{400.0f, 0.0f}, {0.0f, 0.0f}});
    EXPECT_EQ(ItemManager::Instance().GetItemCount(104), 5);
    button.OnPointerUp({{30.0f, -20.0f}, {0.0f, 0.0f}});
    EXPECT_EQ(ItemManager::Instance().GetItemCount(104), 4);
}

TEST(ActiveItemRules, FirstLevelsAndStatisticsCodes) {
    EXPECT_EQ(ItemRules::FirstLevels(),
              (std::map<int, int>{{101, 43}, {102, 33}, {103, 24}, {104, 14}, {105, 54}}));
    // For 100, 103 and 104 the code is the id less 99. The ids on either side, 99 and 105, give 0,
    // although 105 has a first level of its own.
    for (const auto& [id, code] : std::map<int, int>{{99, 0}, {100, 1}, {103, 4}, {104, 5}, {105, 0}}) {
        EXPECT_EQ(ItemRules::StatisticsType(id), code) << id;
    }
}

}  // namespace
}  // namespace rebound
