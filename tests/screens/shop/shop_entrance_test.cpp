/*
 * Opens the shop from four buttons of the level select and checks the page shown and the entrance
 * number reported, then leaves with the back key. The cases share one running game, so each has to
 * end on the level select for the next to begin.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/app/GameLoop.h"
#include "tests/screens/shop/ShopFixture.h"

namespace rebound::testing {
namespace {

class ShopEntrance : public ShopFixture {};

TEST_F(ShopEntrance, EachLevelSelectButtonOpensItsPageAndNamesItsEntrance) {
    struct Case {
        const char* button;
        const char* entrance;
        bool skins;
    };
    const Case cases[] = {
        {"shop", "1", false},
        {"ball", "2", true},
        {"addJewel", "4", false},
        {"addJewelBg", "4", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        stats.clear();
        ShopDialog& shop = OpenFromLevelSelect(c.button);
        EXPECT_EQ(shop.m_SkinsView->ActiveInHierarchy(), c.skins);
        EXPECT_EQ(shop.m_GemsView->ActiveInHierarchy(), !c.skins);
        // Comparing the whole list also proves that opening the shop reports nothing else.
        EXPECT_EQ(stats, std::vector<std::string>{"103 op=bricks_shop_enter object= entrance=" +
                                                  std::string(c.entrance) + " tab="});
        // The back key closes the shop, as its close button does.
        root.Loop().Input().PushBack();
        // Two frames are enough for the closing transition to begin but not to end; the Step after
        // it lets it finish.
        app.Frames(2);
        EXPECT_TRUE(root.IsTransitionRunning());
        Step();
        ASSERT_TRUE(root.IsCurrentLayer(LayerDef::LEVEL_PANEL));
    }
}

}  // namespace
}  // namespace rebound::testing
