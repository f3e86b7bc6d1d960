/*
 * Plays the new player's guide through the whole application, with frames run between taps. The
 * mask found over a layer tells where the guide points, and its absence that the guide is off. The
 * tests follow a new player to the board, start with a player who has progress, and fire the first
 * shot to see the guide end on both screens.
 */
#include <gtest/gtest.h>

#include "engine/render/Image.h"
#include "screens/guide/FirstLevelGuide.h"
#include "services/GameData.h"
#include "tests/screens/guide/GuideApp.h"
#include "ui/SceneUtil.h"
#include "ui/layers/LayerDef.h"

namespace rebound {
namespace {

engine::Node& Named(engine::Node& root, std::string_view name) {
    engine::Node* node = SceneUtil::FindChild(&root, name);
    // Throws instead of returning null, so callers can use the result without a check.
    if (!node) throw std::logic_error("no node " + std::string(name));
    return *node;
}

TEST(FirstLevelGuide, ANewPlayerIsLedToLevel1AndThenToItsStartButtonAndNothingElseTakesATap) {
    testing::GuideApp g;
    g.app.Frames(2);
    EXPECT_TRUE(GameData::GetInstance().GetBool(FirstLevelGuide::FLAG, false));
    GuideMaskController* mask = g.MaskOver(LayerDef::LEVEL_PANEL);
    ASSERT_NE(mask, nullptr);
    engine::Node& canvas = g.app.Root().Canvas();
    const engine::Vec2 level1 = testing::GuideApp::CentreOf(Named(canvas, "lv_1"));
    EXPECT_NEAR(mask->HoleCenter().x, level1.x, 0.5f);
    EXPECT_NEAR(mask->HoleCenter().y, level1.y, 0.5f);

    // The other modes, the rules and the other levels lie under the veil.
    for (const char* other : {"challengeMode", "Button_help", "lv_2"}) {
        g.app.Tap(testing::GuideApp::CentreOf(Named(canvas, other)));
        g.Step();
        // The level select alone makes a stack of one; a dialog or panel opened by the tap would
        // make it two.
        EXPECT_EQ(g.app.Root().LayerStack().size(), 1u) << other;
    }

    g.app.Tap(mask->HoleCenter());
    g.Step();
    ASSERT_TRUE(g.IsCurrent("PreviewDialog"));
    EXPECT_EQ(g.Game().mCurrentLevelId, 1);
    // On the preview the veil is clear, and only the start button answers.
    GuideMaskController* clear = g.MaskOver("PreviewDialog");
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(Named(clear->GetNode(), "above").GetComponent<engine::Image>()->color.a, 0);
    ASSERT_TRUE(g.app.Click("highLightMask"));
    g.Step();
    EXPECT_FALSE(g.IsCurrent("PreviewDialog"));
    EXPECT_EQ(g.Game().mGameState, GameState::Aiming);
}

TEST(FirstLevelGuide, APlayerWhoHadPassedLevelsWhenTheFlagWasFirstStoredNeverSeesIt) {
    testing::GuideApp g;
    // Has to come before the frames below, since the flag is first stored during them and the
    // passed levels decide its value.
    g.Pass(2);
    g.app.Frames(2);
    EXPECT_TRUE(GameData::GetInstance().HasKey(FirstLevelGuide::FLAG));
    EXPECT_FALSE(FirstLevelGuide::IsOn());
    EXPECT_EQ(g.MaskOver(LayerDef::LEVEL_PANEL), nullptr);
}

TEST(FirstLevelGuide, TheFirstShotOfLevel1EndsTheGuideOnTheLevelSelectAndOnThePreview) {
    testing::GuideApp g;
    g.app.Frames(2);
    ASSERT_TRUE(g.app.Click("highLightMask"));
    g.Step();
    ASSERT_TRUE(g.app.Click("startBtn"));
    g.Step();
    // Closes the introduction that level 1 shows for its new brick; the board is current only
    // after that.
    ASSERT_TRUE(g.app.Click("sure"));
    g.Step();
    ASSERT_TRUE(g.IsCurrent(LayerDef::BRICK_GAME));
    g.Game().StartShooting({540.0f, 900.0f});
    EXPECT_FALSE(FirstLevelGuide::IsOn());

    ASSERT_TRUE(g.app.Click("Button_pause"));
    g.Step();
    ASSERT_TRUE(g.app.Click("home"));
    g.Step();
    ASSERT_TRUE(g.IsCurrent(LayerDef::LEVEL_PANEL));
    EXPECT_EQ(g.MaskOver(LayerDef::LEVEL_PANEL), nullptr);
    // With no mask up, the level's own button takes the click that went to highLightMask at the
    // start.
    ASSERT_TRUE(g.app.Click("lv_1"));
    g.Step();
    ASSERT_TRUE(g.IsCurrent("PreviewDialog"));
    EXPECT_EQ(g.MaskOver("PreviewDialog"), nullptr);
}

}  // namespace
}  // namespace rebound
