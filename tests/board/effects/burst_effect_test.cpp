#include <gtest/gtest.h>

#include <cstring>

#include "board/effects/BurstEffect.h"
#include "engine/core/Scene.h"
#include "engine/render/Canvas.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/ImageLayers.h"

namespace rebound {
namespace {

bool SameBits(engine::Vec2 a, engine::Vec2 b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A shard thrown out, turned, shrunk and faded as a layer must end up drawn exactly where, and as, the same
// shard on a node of its own would: the breaks moved from nodes onto layers without moving a pixel.
TEST(BurstEffect, ALayerParticleMovesTurnsScalesAndFadesAsANodeParticle) {
    const engine::Color shard{200, 120, 40, 230};
    const engine::Vec2 size{22.0f, 18.0f};
    const engine::Vec2 direction{0.70710677f, -0.70710677f};
    for (const float t : {0.0f, 1.0f}) {
        SCOPED_TRACE(t);
        engine::Scene scene;
        engine::Node& canvas = engine::Canvas::CreateScreenCanvas(scene.Root(), "screen").GetNode();
        for (int copy = 0; copy < 2; ++copy) {
            engine::Node& root = canvas.CreateChild("broken");
            root.Transform().localPosition = {305.0f, 611.0f};
            root.Transform().localRotation = 12.0f;
            root.SetActive(false);
            auto& burst = root.AddComponent<BurstEffect>();
            burst.duration = 0.6f;
            burst.travel = 70.0f;
            burst.spin = 220.0f;
            burst.startScale = {1.0f, 0.8f};
            burst.endScale = {0.3f, 0.35f};
            burst.endAction = BurstEffect::EndAction::Stay;
            if (copy == 0) {
                engine::Node& particle = root.CreateChild("p0");
                particle.Transform().sizeDelta = size;
                particle.Transform().localPosition = {4.0f, -2.0f};
                particle.AddComponent<engine::Image>(engine::Color{255, 255, 255, 230},
                                                     engine::ImageShape::RoundedRect, 5.5f);
                burst.AddParticle(particle, direction);
            } else {
                auto& layers = root.AddComponent<engine::ImageLayers>();
                burst.AddParticle(layers.Add({"p0",
                                              size,
                                              {4.0f, -2.0f},
                                              engine::Color{255, 255, 255, 230},
                                              engine::ImageShape::RoundedRect,
                                              5.5f}),
                                  direction);
            }
            burst.SetColor(shard);
            root.SetActive(true);
            if (t == 1.0f) burst.Stop();
        }
        const engine::DrawList list = engine::BuildDrawList(scene.Root());
        ASSERT_EQ(list.size(), 2u);
        const engine::DrawCommand& node = list[0];
        const engine::DrawCommand& layer = list[1];
        EXPECT_TRUE(SameBits(node.transform.origin, layer.transform.origin));
        EXPECT_TRUE(SameBits(node.transform.axisX, layer.transform.axisX));
        EXPECT_TRUE(SameBits(node.transform.axisY, layer.transform.axisY));
        EXPECT_TRUE(SameBits(node.size, layer.size));
        EXPECT_EQ(node.color, layer.color);
        EXPECT_EQ(node.color.a, t == 0.0f ? shard.a : 0);
    }
}

}  // namespace
}  // namespace rebound
