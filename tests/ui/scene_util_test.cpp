/*
 * Checks tree searches, name clean-up, hiding by moving and the transform reset on small
 * hand-built nodes. The searches run on one tree whose repeated name and inactive node make the
 * visiting order visible. They compare addresses, so a search must return the very node or
 * component, not one that looks alike.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "ui/SceneUtil.h"

namespace rebound {
namespace {

using engine::Node;

// An empty component type, enough for the searches by type to look for.
class Marker : public engine::Component {};

// root
//   panel
//     inner          (inactive, holds a Marker)
//       close
//   close            (holds a Marker)
struct Tree {
    // Declaration order matters here: each reference is initialised by a call on a member declared
    // above it.
    Node root{"root"};
    Node& panel = root.CreateChild("panel");
    Node& inner = panel.CreateChild("inner");
    Node& deepClose = inner.CreateChild("close");
    Node& close = root.CreateChild("close");
    Tree() {
        inner.SetActive(false);
        inner.AddComponent<Marker>();
        close.AddComponent<Marker>();
    }
};

TEST(SceneUtil, SearchesWalkPreOrderFromTheRootItself) {
    Tree t;
    // Two nodes are named close. Walking root, panel, inner, close meets the deep one first,
    // whereas a level-by-level search would return the root's own child.
    EXPECT_EQ(SceneUtil::FindChild(&t.root, "close"), &t.deepClose) << "depth first, inactive nodes included";
    EXPECT_EQ(SceneUtil::FindChild(&t.root, "root"), &t.root);
    EXPECT_EQ(SceneUtil::FindChild(&t.root, "Close"), nullptr);
    EXPECT_EQ(SceneUtil::FindChild(nullptr, "close"), nullptr);
    EXPECT_EQ(SceneUtil::FindChild(&t.root, ""), nullptr);

    // An empty name means the starting node itself here, while FindChild above treats it as no
    // match.
    EXPECT_EQ(SceneUtil::FindChildTransform(&t.panel, ""), &t.panel);
    EXPECT_EQ(SceneUtil::FindChildTransform(&t.panel, "inner"), &t.inner);
    EXPECT_EQ(SceneUtil::FindChildTransform(&t.panel, "missing"), nullptr);

    EXPECT_EQ(SceneUtil::FindChildComponent<Marker>(&t.root, "inner"), t.inner.GetComponent<Marker>());
    // The name is resolved first and then that node alone is asked for the component, so the
    // Marker further down on inner does not count for panel.
    EXPECT_EQ(SceneUtil::FindChildComponent<Marker>(&t.root, "panel"), nullptr);
    EXPECT_EQ(SceneUtil::FindChildComponent<Marker>(&t.close, ""), t.close.GetComponent<Marker>());

    EXPECT_EQ(SceneUtil::GetComponentInViewTree<Marker>(&t.root), t.inner.GetComponent<Marker>())
        << "the first child's subtree comes before the second child";
    EXPECT_EQ(SceneUtil::GetComponentInViewTree<Marker>(&t.deepClose), nullptr);
    EXPECT_EQ(SceneUtil::GetComponentInViewTree<Marker>(nullptr), nullptr);
}

TEST(SceneUtil, OnlyATrailingCloneSuffixIsRemoved) {
    // One suffix goes per call, so Ball(Clone)(Clone) keeps its first. The match is
    // case-sensitive, and a name that is nothing but the suffix becomes empty.
    const std::pair<const char*, const char*> cases[] = {
        {"ShopDialog(Clone)", "ShopDialog"},
        {"Shop(Clone)Dialog", "Shop(Clone)Dialog"},
        {"Ball(Clone)(Clone)", "Ball(Clone)"},
        {"(Clone)", ""},
        {"Plain", "Plain"},
        {"Dialog(clone)", "Dialog(clone)"},
    };
    for (const auto& [before, after] : cases) {
        Node node(before);
        SceneUtil::RemovePostfixCloneOfName(node);
        EXPECT_EQ(node.Name(), after) << before;
    }
}

TEST(SceneUtil, HidingByOffsetMovesOnceAndShowingRestores) {
    Node node("pooled");
    // A non-zero y shows that hiding adds an offset to the position and does not overwrite it.
    node.Transform().localPosition = {12.0f, -40.0f};
    EXPECT_TRUE(SceneUtil::HideTransform(node));
    EXPECT_EQ(node.Transform().localPosition, (engine::Vec2{12.0f, -40.0f + SceneUtil::INFINITY_Y}));
    // A second offset would not be undone by a single ShowTransform, so the repeated call must
    // leave the node where it is and say so by returning false.
    EXPECT_FALSE(SceneUtil::HideTransform(node)) << "already hidden";
    EXPECT_EQ(node.Transform().localPosition.y, -40.0f + SceneUtil::INFINITY_Y);
    EXPECT_TRUE(node.ActiveSelf());
    SceneUtil::ShowTransform(node);
    EXPECT_EQ(node.Transform().localPosition, (engine::Vec2{12.0f, -40.0f}));
    SceneUtil::ShowTransform(node);
    EXPECT_EQ(node.Transform().localPosition, (engine::Vec2{12.0f, -40.0f}))
        << "a visible node is left alone";

    node.Transform().localPosition.y = SceneUtil::VISIBLE_Y;
    EXPECT_FALSE(SceneUtil::HideTransform(node)) << "the threshold itself counts as hidden";
}

TEST(SceneUtil, ResetOnAttachZeroesPositionScaleAndOptionallyTheRectangle) {
    for (bool fillParent : {false, true}) {
        SCOPED_TRACE(fillParent ? "fill parent" : "keep size");
        Node parent("canvas");
        parent.Transform().sizeDelta = {1080.0f, 1920.0f};
        Node& layer = parent.CreateChild("layer");
        auto& t = layer.Transform();
        // The anchors span the parent's full width and half its height, so the size depends on the
        // parent as well as on sizeDelta.
        t.anchorMin = {0.0f, 0.0f};
        t.anchorMax = {1.0f, 0.5f};
        t.localPosition = {30.0f, 40.0f};
        t.localScale = {0.5f, 2.0f};
        t.sizeDelta = {-20.0f, 10.0f};

        SceneUtil::ResetTransformOnAttachToCanvas(layer, fillParent);
        EXPECT_EQ(t.localScale, (engine::Vec2{1.0f, 1.0f}));
        if (fillParent) {
            EXPECT_EQ(t.sizeDelta, (engine::Vec2{}));
            EXPECT_EQ(t.AnchoredPosition(), (engine::Vec2{}));
            // With sizeDelta at zero the anchors alone give the size: 1080 wide and 0.5 * 1920 =
            // 960 high.
            EXPECT_EQ(t.Size(), (engine::Vec2{1080.0f, 960.0f}));
        } else {
            EXPECT_EQ(t.localPosition, (engine::Vec2{}));
            EXPECT_EQ(t.sizeDelta, (engine::Vec2{-20.0f, 10.0f}));
        }
    }
}

}  // namespace
}  // namespace rebound
