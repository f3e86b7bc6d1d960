/*
 * Compares draw commands made by an ImageLayers component with those made by ordinary child nodes,
 * and checks layer order and visibility. The first test builds one look twice under the same
 * transformed parent, once as a child with an Image and once as a layer, then compares the two
 * commands of a single draw list. The second gives each layer its own red value, so the order and
 * presence of the commands can be read as a string of digits.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/core/Scene.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/ImageLayers.h"

namespace engine {
namespace {

// Bit for bit: a look moved from child nodes onto layers must not move a pixel.
bool SameBits(float a, float b) {
    // Comparing bytes tells 0.0f from -0.0f, which == would call equal, so even a different order
    // of the same arithmetic can show up here.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Uses expectations rather than assertions, so one mismatch doesn't hide the fields after it.
void ExpectSameCommand(const DrawCommand& a, const DrawCommand& b) {
    for (const auto& [x, y] :
         {std::pair{a.transform.origin, b.transform.origin}, std::pair{a.transform.axisX, b.transform.axisX},
          std::pair{a.transform.axisY, b.transform.axisY}, std::pair{a.size, b.size}}) {
        EXPECT_TRUE(SameBits(x.x, y.x) && SameBits(x.y, y.y))
            << "(" << x.x << ", " << x.y << ") against (" << y.x << ", " << y.y << ")";
    }
    EXPECT_EQ(a.color, b.color);
    EXPECT_EQ(a.shape, b.shape);
    EXPECT_TRUE(SameBits(a.cornerRadius, b.cornerRadius));
    EXPECT_EQ(a.blend, b.blend);
}

TEST(ImageLayers, EachLayerDrawsAsAnImageOnAChildNodeInItsPlaceWould) {
    const ImageLayer cases[] = {
        {"plain", {90.0f, 83.0f}, {0.0f, 3.5f}, Color{10, 20, 30, 255}, ImageShape::RoundedRect, 16.0f},
        {"turned", {44.0f, 12.0f}, {27.0f, 27.0f}, Color{200, 40, 60, 255}, ImageShape::Rect, 0.0f, -45.0f},
        {"half",
         {127.3f, 63.6f},
         {-3.1f, 3.1f},
         Color{1, 2, 3, 4},
         ImageShape::Triangle,
         0.0f,
         135.0f,
         {0.5f, 0.0f}},
        {"light",
         {30.0f, 30.0f},
         {23.0f, 35.0f},
         Color{255, 170, 60, 220},
         ImageShape::Glow,
         0.0f,
         0.0f,
         {0.5f, 0.5f},
         BlendMode::Additive},
    };
    // Uneven scale on a layer turned by -45 degrees makes the order of the two matter: squashing
    // before turning gives other axes than turning before squashing.
    ImageLayer shrunk = cases[1];
    shrunk.name = "shrunk";
    shrunk.scale = {0.3f, 0.35f};
    for (const ImageLayer& layer : {cases[0], cases[1], cases[2], cases[3], shrunk}) {
        SCOPED_TRACE(layer.name);
        Scene scene;
        Node& canvas = Canvas::CreateScreenCanvas(scene.Root(), "screen").GetNode();
        // The group sits above both copies, so the colour comparison also covers what it does to a
        // layer's colour.
        canvas.AddComponent<CanvasGroup>(0.6f);
        // The same stack twice, under a parent that is moved, turned and squashed like a brick mid-hit.
        Node& parent = canvas.CreateChild("brick");
        parent.Transform().localPosition = {301.5f, 777.25f};
        parent.Transform().localRotation = 17.0f;
        parent.Transform().localScale = {0.88f, 0.93f};
        for (int copy = 0; copy < 2; ++copy) {
            Node& body = parent.CreateChild("body");
            // The body has no Image of its own, so each copy adds one command, and the fixed size
            // and turn give the layer a parent rectangle to sit in.
            body.Transform().sizeDelta = {90.0f, 90.0f};
            body.Transform().localRotation = 3.0f;
            if (copy == 0) {
                Node& child = body.CreateChild(layer.name);
                child.Transform().sizeDelta = layer.size;
                child.Transform().localPosition = layer.position;
                child.Transform().localRotation = layer.rotation;
                child.Transform().pivot = layer.pivot;
                child.Transform().localScale = layer.scale;
                child.AddComponent<Image>(layer.color, layer.shape, layer.cornerRadius).blend = layer.blend;
            } else {
                body.AddComponent<ImageLayers>().Add(layer);
            }
        }
        // Commands follow tree order: list[0] comes from the child node and list[1] from the
        // layer. The size assertion guards both indexes.
        const DrawList list = BuildDrawList(scene.Root());
        ASSERT_EQ(list.size(), 2u);
        ExpectSameCommand(list[0], list[1]);
    }
}

TEST(ImageLayers, LayersDrawInOrderAndAHiddenPartDrawsNothing) {
    Scene scene;
    Node& canvas = Canvas::CreateScreenCanvas(scene.Root(), "screen").GetNode();
    auto& layers = canvas.CreateChild("tile").AddComponent<ImageLayers>();
    layers.Add({"lip", {90.0f, 90.0f}, {}, Color{1, 0, 0, 255}});
    layers.Add({"mark", {40.0f, 40.0f}, {}, Color{2, 0, 0, 255}});
    layers.Add({"face", {90.0f, 83.0f}, {}, Color{3, 0, 0, 255}});
    layers.Add({"mark", {10.0f, 10.0f}, {}, Color{4, 0, 0, 255}});
    const auto reds = [&scene] {
        std::string drawn;
        for (const DrawCommand& c : BuildDrawList(scene.Root())) drawn += std::to_string(c.color.r);
        return drawn;
    };
    EXPECT_EQ(reds(), "1234");
    // Two layers share this name, so hiding it drops the second and fourth: "1234" becomes "13".
    // Showing it again restores both in their old places, not at the end.
    layers.Show("mark", false);
    EXPECT_EQ(reds(), "13");
    layers.Show("mark", true);
    EXPECT_EQ(reds(), "1234");
    ASSERT_NE(layers.Find("face"), nullptr);
    EXPECT_EQ(layers.Find("face")->color.r, 3);
    EXPECT_EQ(layers.Find("none"), nullptr);
}

}  // namespace
}  // namespace engine
