/*
 * Checks how a layer's draw order reaches the parts beneath it. An interface part gets a canvas at
 * the layer's order plus its own, while an effect part shifts the canvases below it and keeps
 * their distances. The order can arrive through ApplySortingOrderInViewTree or at Start, whichever
 * comes first.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/Canvas.h"
#include "ui/UIDepth.h"

namespace rebound {
namespace {

using engine::Canvas;
using engine::Node;

// A dialog holding an interface part and an effect part with two separately drawn effects.
struct Dialog {
    // Has to stay first, because the references below are initialised from nodes created in this
    // scene.
    engine::Scene scene;
    Node& root = scene.Root().CreateChild("dialog");
    Node& badge = root.CreateChild("badge");
    Node& effects = root.CreateChild("effects");
    UIDepth& badgeDepth = badge.AddComponent<UIDepth>();
    UIDepth& effectsDepth = effects.AddComponent<UIDepth>();
    Canvas& spark = AddSorted(effects.CreateChild("spark"), 3);
    Canvas& glow = AddSorted(effects.CreateChild("wrap").CreateChild("glow"), 7);

    Dialog() {
        badgeDepth.isUI = true;
        badgeDepth.order = 5;
        effectsDepth.order = 99;  // only interface parts use it
    }
    static Canvas& AddSorted(Node& node, int order) {
        Canvas& canvas = node.AddComponent<Canvas>();
        canvas.overrideSorting = true;
        canvas.sortingOrder = order;
        return canvas;
    }
};

TEST(UIDepth, PartsOfALayerFollowItsDrawOrderUpAndDown) {
    Dialog d;
    d.scene.Update();  // Start applies order 0 to parts not yet applied
    ASSERT_NE(d.badge.GetComponent<Canvas>(), nullptr);
    EXPECT_EQ(d.badge.GetComponent<Canvas>()->sortingOrder, 5);
    EXPECT_TRUE(d.badge.GetComponent<Canvas>()->overrideSorting);
    EXPECT_EQ(d.spark.sortingOrder, 3);

    // The badge ends at 100 + 5, the effects at 100 + 3 and 100 + 7; glow is reached although it
    // sits one node deeper.
    UIDepth::ApplySortingOrderInViewTree(&d.root, 100);
    EXPECT_EQ(d.badge.GetComponent<Canvas>()->sortingOrder, 105);
    EXPECT_EQ(d.spark.sortingOrder, 103);
    EXPECT_EQ(d.glow.sortingOrder, 107);
    // The change from 100 to 200 adds 100, so spark goes from 103 to 203; adding the whole order
    // would give 303.
    UIDepth::ApplySortingOrderInViewTree(&d.root, 200);
    EXPECT_EQ(d.spark.sortingOrder, 203) << "shifted by the change, not by the whole order again";
    UIDepth::ApplySortingOrderInViewTree(&d.root, 0);
    EXPECT_EQ(d.spark.sortingOrder, 3);
    EXPECT_EQ(d.glow.sortingOrder, 7);
    EXPECT_EQ(d.badge.GetComponent<Canvas>()->sortingOrder, 5);
    UIDepth::ApplySortingOrderInViewTree(nullptr, 100);
}

TEST(UIDepth, AnOrderAppliedBeforeStartIsNotUndone) {
    Dialog d;
    UIDepth::ApplySortingOrderInViewTree(&d.root, 100);
    // Start runs in this Update and must notice that an order was already applied, or spark would
    // drop back to 3.
    d.scene.Update();
    EXPECT_EQ(d.spark.sortingOrder, 103);
    EXPECT_EQ(d.effectsDepth.rootOrder, 100);
}

}  // namespace
}  // namespace rebound
