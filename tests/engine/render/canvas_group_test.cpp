/*
 * Checks how group alpha reaches the draw list: a small tree of nested, disabled and out-of-range
 * groups is built, flattened into draw commands, and the resulting alphas are compared in one go.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Scene.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"

namespace engine {
namespace {

// The alpha of each drawn command, by the text of its label or the red of its image.
std::map<std::string, int> AlphaByName(Node& root) {
    std::map<std::string, int> alphas;
    for (const DrawCommand& c : BuildDrawList(root)) {
        // A repeated key would overwrite the earlier alpha, so every image in the test has its own
        // red value.
        alphas[c.kind == DrawKind::Text ? std::string(c.text) : std::to_string(c.color.r)] = c.color.a;
    }
    return alphas;
}

TEST(CanvasGroup, FadesEverythingDrawnBelowItNestedGroupsMultiplying) {
    Scene scene;
    Node& screen = Canvas::CreateScreenCanvas(scene.Root(), "screen").GetNode();
    screen.CreateChild("outside").AddComponent<Image>(Color{1, 0, 0, 255});
    Node& panel = screen.CreateChild("panel");
    panel.AddComponent<CanvasGroup>(0.5f);
    panel.AddComponent<Image>(Color{2, 0, 0, 200});
    Node& inner = panel.CreateChild("inner");
    inner.AddComponent<CanvasGroup>(0.5f);
    inner.AddComponent<Text>("label", 20, Color{0, 0, 0, 255});
    // A part drawn as its own layer still belongs to the fading panel.
    Node& popup = inner.CreateChild("popup");
    // Sorting on its own takes the popup out of the panel's drawing order, but not out of its
    // parent chain, from which the fade comes.
    Canvas& own = popup.AddComponent<Canvas>();
    own.overrideSorting = true;
    own.sortingOrder = 50;
    popup.AddComponent<Image>(Color{3, 0, 0, 255});
    Node& off = screen.CreateChild("off");
    off.AddComponent<CanvasGroup>(0.0f).SetEnabled(false);
    off.AddComponent<Image>(Color{4, 0, 0, 255});
    Node& over = screen.CreateChild("over");
    over.AddComponent<CanvasGroup>(3.0f);
    over.AddComponent<Image>(Color{5, 0, 0, 100});

    // The panel's image gets 200 * 0.5 = 100. Label and popup lie under both groups, so 255 * 0.25
    // = 63.75, rounded to 64. The last group's 3.0 counts as 1 and leaves 100 unchanged.
    const std::map<std::string, int> expected = {
        {"1", 255}, {"2", 100}, {"label", 64}, {"3", 64}, {"4", 255}, {"5", 100},
    };
    EXPECT_EQ(AlphaByName(scene.Root()), expected) << "a disabled group does nothing; alpha is clamped to 1";
}

}  // namespace
}  // namespace engine
