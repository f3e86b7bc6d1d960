/*
 * Checks BurstEffect, which throws out shards held either as child nodes or as layers of one
 * component. The first test builds the same shard both ways and compares the resulting draw
 * commands at the start and at the end of a burst. The second plays one burst through the game
 * loop in a drawn and in a never drawn scene and compares the recorded timing and looks. In both,
 * the burst is set up on an inactive node and starts when that node is activated, so settings and
 * particles must be in place before that call.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "board/effects/BurstEffect.h"
#include "engine/app/GameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Canvas.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/ImageLayers.h"
#include "engine/render/particles/ParticleSystem.h"

namespace rebound {
namespace {

// Compares the stored bytes, not the values, so even 0.0f against -0.0f counts as a difference; an
// ordinary float comparison would call those two equal.
bool SameBits(engine::Vec2 a, engine::Vec2 b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A shard thrown out, turned, shrunk and faded as a layer must end up drawn exactly where, and as, the same
// shard on a node of its own would: the breaks moved from nodes onto layers without moving a pixel.
TEST(BurstEffect, ALayerParticleMovesTurnsScalesAndFadesAsANodeParticle) {
    const engine::Color shard{200, 120, 40, 230};
    const engine::Vec2 size{22.0f, 18.0f};
    const engine::Vec2 direction{0.70710677f, -0.70710677f};
    // Only the two ends of the burst are compared: 0 is the state right after activation, 1 the
    // state that Stop leaves behind.
    for (const float t : {0.0f, 1.0f}) {
        SCOPED_TRACE(t);
        engine::Scene scene;
        engine::Node& canvas = engine::Canvas::CreateScreenCanvas(scene.Root(), "screen").GetNode();
        // Copy 0 holds the shard as a child node, copy 1 as a layer. Both roots have the same
        // parent, position and rotation, so a difference in the draw commands comes from the way
        // the shard is held.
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
        // Ends the test on a wrong count, because the two commands are indexed next. The copy made
        // first is expected first in the list, and both must be there even when they have faded to
        // alpha 0.
        ASSERT_EQ(list.size(), 2u);
        const engine::DrawCommand& node = list[0];
        const engine::DrawCommand& layer = list[1];
        EXPECT_TRUE(SameBits(node.transform.origin, layer.transform.origin));
        EXPECT_TRUE(SameBits(node.transform.axisX, layer.transform.axisX));
        EXPECT_TRUE(SameBits(node.transform.axisY, layer.transform.axisY));
        EXPECT_TRUE(SameBits(node.size, layer.size));
        EXPECT_EQ(node.color, layer.color);
        // Alpha starts at the shard's 230 and must be 0 once the burst is stopped. Comparing the
        // two commands alone would miss a fade that fails in both.
        EXPECT_EQ(node.color.a, t == 0.0f ? shard.a : 0);
    }
}

// A board that is never drawn must not pay for the looks of its effects, yet a burst there has to end, and
// hide its node, on the very frame it would in a drawn scene: the bricks' and the pools' timing follows it.
TEST(BurstEffect, ANeverDrawnSceneKeepsTheClockButSkipsTheLooks) {
    constexpr float kFrame = 1.0f / 60.0f;
    struct Run {
        // Stays at -1 while the node is active, which also keeps the frame loop running.
        int hiddenAtFrame = -1;
        int mostParticles = 0;
        engine::Vec2 shardHalfway;
    };
    const auto play = [kFrame](bool neverDrawn) {
        // Both runs start from a reset clock so that their frame numbers can be compared.
        engine::Time::Reset();
        engine::Scene scene;
        scene.SetNeverDrawn(neverDrawn);
        engine::GameLoop loop{scene};
        engine::Node& canvas = engine::Canvas::CreateScreenCanvas(scene.Root(), "screen").GetNode();
        engine::Node& root = canvas.CreateChild("broken");
        root.SetActive(false);
        auto& burst = root.AddComponent<BurstEffect>();
        burst.duration = 0.5f;
        burst.travel = 60.0f;
        auto& layers = root.AddComponent<engine::ImageLayers>();
        engine::ImageLayer& shard = layers.Add(
            {"p0", {20.0f, 20.0f}, {}, engine::Color{255, 255, 255, 255}, engine::ImageShape::Rect});
        burst.AddParticle(shard, {1.0f, 0.0f});
        engine::Node& debris = root.CreateChild("debris");
        auto& system = debris.AddComponent<engine::ParticleSystem>();
        system.SetCapacity(12);
        system.burst = 12;
        system.lifetimeMin = system.lifetimeMax = 0.3f;
        burst.AddParticleSystem(system);

        Run run;
        root.SetActive(true);
        // Sixty frames are one second, twice the 0.5 s duration, so a burst that does not end
        // leaves hiddenAtFrame at -1 instead of looping forever.
        for (int frame = 1; frame <= 60 && run.hiddenAtFrame < 0; ++frame) {
            // Read before the frame runs, so the count right after activation is included.
            run.mostParticles = std::max(run.mostParticles, system.AliveCount());
            loop.RunFrame(kFrame);
            // Frame 15 is at 15 / 60 = 0.25 s, half of the burst.
            if (frame == 15) run.shardHalfway = shard.position;
            if (!root.ActiveSelf()) run.hiddenAtFrame = frame;
        }
        return run;
    };
    const Run drawn = play(false);
    const Run unseen = play(true);
    // Without this, two runs that both fail to hide the node would agree at -1 and pass the next
    // check.
    EXPECT_GT(drawn.hiddenAtFrame, 0);
    EXPECT_EQ(unseen.hiddenAtFrame, drawn.hiddenAtFrame);
    EXPECT_EQ(drawn.mostParticles, 12);
    EXPECT_EQ(unseen.mostParticles, 0);
    // Half of the 60 units of travel is 30, so at half time the shard must be past the middle of
    // its way: it moves faster early on than later.
    EXPECT_GT(drawn.shardHalfway.x, 30.0f);
    EXPECT_EQ(unseen.shardHalfway, (engine::Vec2{}));
}

}  // namespace
}  // namespace rebound
