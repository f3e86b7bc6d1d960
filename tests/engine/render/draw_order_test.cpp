/*
 * Pins down the order in which a scene is drawn and what is left out of it. Small trees of
 * canvases and nodes are flattened either to node names, which shows the order, or to draw
 * commands, which shows what gets painted. The last test keeps one builder over several changes of
 * the scene to show that nothing of an earlier build lingers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Canvas.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"

namespace engine {
namespace {

// Lists nodes whether or not they have anything to paint, so a name here does not imply a draw
// command.
std::vector<std::string> Names(Node& root) {
    std::vector<std::string> names;
    for (Node* n : NodesInDrawOrder(root)) names.push_back(n->Name());
    return names;
}

using NameList = std::vector<std::string>;

TEST(DrawOrder, CanvasesSortAndNodesFollowTheTree) {
    Scene scene;
    Node& root = scene.Root();
    root.CreateChild("outside any canvas").CreateChild("child of it");
    Canvas& hud = Canvas::CreateScreenCanvas(root, "hud", 10);
    Node& panel = hud.GetNode().CreateChild("panel");
    panel.CreateChild("panel.a");
    panel.CreateChild("panel.b");
    hud.GetNode().CreateChild("hud.last");
    Canvas& game = Canvas::CreateScreenCanvas(root, "game", 0);
    game.GetNode().CreateChild("game.board");
    // Ties with "game" at order 0; the expected list keeps the two in tree order, while "hud",
    // created first, comes last because of its 10.
    Canvas::CreateScreenCanvas(root, "also0", 0);

    EXPECT_EQ(Names(root),
              (NameList{"game", "game.board", "also0", "hud", "panel", "panel.a", "panel.b", "hud.last"}));
}

TEST(DrawOrder, NestedCanvasJoinsItsParentUnlessItOverridesSorting) {
    Scene scene;
    Canvas& screen = Canvas::CreateScreenCanvas(scene.Root(), "screen", 0);
    screen.GetNode().CreateChild("before");
    Node& dialog = screen.GetNode().CreateChild("dialog");
    Canvas& dialogCanvas = dialog.AddComponent<Canvas>();
    // Set before overrideSorting on purpose: the first check shows that -1 alone moves nothing.
    dialogCanvas.sortingOrder = -1;
    dialog.CreateChild("dialog.content");
    screen.GetNode().CreateChild("after");

    EXPECT_EQ(Names(scene.Root()), (NameList{"screen", "before", "dialog", "dialog.content", "after"}))
        << "without overrideSorting the order is ignored";

    dialogCanvas.overrideSorting = true;
    // The dialog takes its content along: the whole subtree leaves its place between "before" and
    // "after" and is drawn ahead of the screen at 0.
    EXPECT_EQ(Names(scene.Root()), (NameList{"dialog", "dialog.content", "screen", "before", "after"}));

    dialogCanvas.sortingOrder = 3;
    EXPECT_EQ(Names(scene.Root()), (NameList{"screen", "before", "after", "dialog", "dialog.content"}));
}

TEST(DrawOrder, HiddenNodesAndDisabledImagesAreNotDrawn) {
    Scene scene;
    Canvas& screen = Canvas::CreateScreenCanvas(scene.Root(), "screen", 0);
    Node& shown = screen.GetNode().CreateChild("shown");
    shown.AddComponent<Image>();
    Node& hidden = screen.GetNode().CreateChild("hidden");
    hidden.AddComponent<Image>();
    hidden.CreateChild("under hidden").AddComponent<Image>();
    hidden.SetActive(false);
    Node& disabled = screen.GetNode().CreateChild("disabled");
    // Disabling the image leaves its node active, so the node keeps its place in the order but
    // yields no command.
    disabled.AddComponent<Image>().SetEnabled(false);
    Node& doomed = screen.GetNode().CreateChild("doomed");
    doomed.AddComponent<Image>();
    // No flush follows, so the checks below show that a node is skipped as soon as it is marked
    // for destruction.
    doomed.Destroy();

    EXPECT_EQ(Names(scene.Root()), (NameList{"screen", "shown", "disabled"}));
    // The single command is the image of "shown"; the canvas node is listed but paints nothing
    // itself.
    EXPECT_EQ(BuildDrawList(scene.Root()).size(), 1u);

    screen.SetEnabled(false);
    EXPECT_TRUE(Names(scene.Root()).empty()) << "a disabled canvas draws nothing";
}

TEST(DrawOrder, ABuilderKeptOverFramesListsTheSceneAsItIsNow) {
    Scene scene;
    Node& canvas = Canvas::CreateScreenCanvas(scene.Root(), "c").GetNode();
    Node& red = canvas.CreateChild("red");
    red.AddComponent<Image>(Color::Rgb(0xFF0000));
    Text& label = canvas.CreateChild("label").AddComponent<Text>("a label too long to fit inline", 30);
    DrawListBuilder builder;
    ASSERT_EQ(builder.Build(scene.Root()).size(), 2u);

    red.SetActive(false);
    // Swaps a long string for a short one, so text left over from the first build would show up in
    // the second.
    label.text = "7";
    // Makes up for the hidden red image, so the size stays 2 and the entries themselves must be
    // checked. Added after the label, it comes second.
    canvas.CreateChild("blue").AddComponent<Image>(Color::Rgb(0x0000FF));
    const DrawList& list = builder.Build(scene.Root());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].kind, DrawKind::Text);
    EXPECT_EQ(list[0].text, "7");
    EXPECT_EQ(list[1].color, Color::Rgb(0x0000FF));
    // Since the buffer is reused, a list obtained from one Build holds the next one's contents
    // afterwards; the entries are therefore checked before this call.
    EXPECT_EQ(&builder.Build(scene.Root()), &list) << "the same buffer, refilled";
}

}  // namespace
}  // namespace engine
