#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/app/GameLoop.h"
#include "screens/ActiveItem.h"
#include "screens/guide/ItemGuideDialog.h"
#include "tests/screens/guide/GuideApp.h"
#include "ui/SceneUtil.h"
#include "ui/layers/LayerDef.h"

namespace rebound {
namespace {

// The button of an item on the game screen's item bar.
ActiveItem* ItemButton(testing::GuideApp& g, int itemId) {
    std::vector<engine::Node*> open{&g.screen.GetNode()};
    while (!open.empty()) {
        engine::Node* node = open.back();
        open.pop_back();
        if (auto* item = node->GetComponent<ActiveItem>(); item && item->m_ItemId == itemId) return item;
        for (std::size_t i = 0; i < node->ChildCount(); ++i) open.push_back(&node->Child(i));
    }
    return nullptr;
}

TEST(ItemGuide, ALevelThatIntroducesSomethingShowsItsEntryAndTheFreeTextOnlyForItems) {
    struct Case {
        int level;
        std::optional<int> entry;
    };
    // Level 1 brings the add-ball brick, 14 and 24 items; 2 and 25 bring nothing new.
    const Case cases[] = {{1, 0}, {14, 11}, {24, 12}, {2, std::nullopt}, {25, std::nullopt}};
    for (const Case& c : cases) {
        testing::GuideApp g;
        g.Pass(c.level - 1);
        g.app.Frames(2);
        g.app.Root().PushLayer(LayerDef::BRICK_GAME, false, Message{GameScreen::START_LEVEL, c.level, 0, {}});
        g.Step();
        ASSERT_TRUE(g.app.Click("startBtn")) << c.level;
        g.Step();
        auto* dialog = dynamic_cast<ItemGuideDialog*>(g.app.Root().GetCurrentLayer());
        if (!c.entry) {
            EXPECT_TRUE(g.IsCurrent(LayerDef::BRICK_GAME)) << c.level;
            continue;
        }
        ASSERT_NE(dialog, nullptr) << c.level;
        // Every entry is built with the dialog: each of their labels must fit its box.
        testing::GuideApp::ExpectTextsFit(dialog->GetNode());
        EXPECT_EQ(dialog->index, *c.entry);
        EXPECT_EQ(dialog->levelId, c.level);
        engine::Node& root = dialog->GetNode();
        EXPECT_TRUE(SceneUtil::FindChild(&root, "entry" + std::to_string(*c.entry))->ActiveSelf());
        EXPECT_EQ(SceneUtil::FindChild(&root, "free")->ActiveSelf(),
                  *c.entry >= ItemGuideDialog::FIRST_ITEM_ENTRY);
        // It holds the board until it is closed: the back key leaves it alone.
        g.app.Root().Loop().Input().PushBack();
        g.Step();
        EXPECT_EQ(g.app.Root().GetCurrentLayer(), dialog);
    }
}

TEST(ItemGuide, ClosingItOnAnItemsFirstLevelLeadsToThatItemsButtonUntilTheLevelIsPassed) {
    struct Case {
        int level;
        int passed;
        int item;
    };
    // 0 for the item: no guide, the level having been passed already.
    const Case cases[] = {{14, 13, 104}, {24, 23, 103}, {54, 53, 105}, {24, 24, 0}, {24, 30, 0}};
    for (const Case& c : cases) {
        testing::GuideApp g;
        g.Pass(c.passed);
        g.app.Frames(2);
        g.app.Root().PushLayer(LayerDef::BRICK_GAME, false, Message{GameScreen::START_LEVEL, c.level, 0, {}});
        g.Step();
        ActiveItem* button = ItemButton(g, c.item ? c.item : 103);
        ASSERT_NE(button, nullptr);
        g.Step();
        ASSERT_TRUE(g.app.Click("startBtn"));
        g.Step();
        ASSERT_TRUE(g.app.Click("sure"));
        g.Step();
        ASSERT_TRUE(g.IsCurrent(LayerDef::BRICK_GAME)) << c.level;
        GuideMaskController* mask = g.MaskOver(LayerDef::BRICK_GAME);
        if (c.item == 0) {
            EXPECT_EQ(mask, nullptr) << c.level << " passed " << c.passed;
            continue;
        }
        ASSERT_NE(mask, nullptr) << c.level;
        const engine::Vec2 centre = testing::GuideApp::CentreOf(button->GetNode());
        EXPECT_NEAR(mask->HoleCenter().x, centre.x, 0.5f) << c.level;
        EXPECT_NEAR(mask->HoleCenter().y, centre.y, 0.5f) << c.level;
        if (c.item != 103) continue;

        // The pause button lies under the veil; the hole uses the item, free on its first level.
        g.app.Tap(testing::GuideApp::CentreOf(*SceneUtil::FindChild(&g.screen.GetNode(), "Button_pause")));
        g.Step();
        EXPECT_TRUE(g.IsCurrent(LayerDef::BRICK_GAME));
        const int extra = g.Game().m_BallCountExtra;
        g.app.Tap(mask->HoleCenter());
        g.Step();
        EXPECT_EQ(g.MaskOver(LayerDef::BRICK_GAME), nullptr);
        EXPECT_EQ(g.Game().m_BallCountExtra, extra + 30);
    }
}

}  // namespace
}  // namespace rebound
