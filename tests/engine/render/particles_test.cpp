/*
 * Drives a particle system through its life and checks counts, positions, colours and finally
 * pixels. Most tests set the public fields, call Play, advance time in fixed steps with Run and
 * then read AliveCount or the commands the system appends. The test about leaving the walk steps
 * the whole scene instead, since there the scene must do the ageing. The last test covers the
 * colour gradient on its own.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/particles/ParticleSystem.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A particle system on a node at the middle of a screen canvas, not yet playing.
class Particles : public ::testing::Test {
protected:
    Particles() : canvas(Canvas::CreateScreenCanvas(scene.Root(), "Canvas").GetNode()) {
        canvas.AddComponent<Image>(Color::Rgb(0x000000));
        // Anchoring to the lower-left corner makes the anchored position a plain canvas position,
        // so tests can expect particles to be born at {500, 800}.
        node.Transform().anchorMin = node.Transform().anchorMax = {0.0f, 0.0f};
        node.Transform().sizeDelta = {100.0f, 100.0f};
        node.Transform().SetAnchoredPosition({500.0f, 800.0f});
        system.playOnEnable = false;
        // Ten seconds outlasts the runs of the tests that keep this value, and zero speed holds
        // particles at their birth place, so counts there change through births alone.
        system.lifetimeMin = system.lifetimeMax = 10.0f;
        system.speedMin = system.speedMax = 0.0f;
    }

    // The small slack absorbs rounding in the summed t. A run of 0.25 s should take 15 steps; if
    // 15 additions landed just under 0.25, a bare comparison would take a sixteenth.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) system.Step(kFrame);
    }
    DrawList Commands() const {
        DrawList list;
        system.AppendDrawCommands(1.0f, list);
        return list;
    }
    // The canvas position of a command's centre.
    static Vec2 Centre(const DrawCommand& c) { return c.transform.Apply(c.size * 0.5f); }

    // Declaration order matters: canvas is made from scene, node from canvas and system from node,
    // and members are initialised in this order before the constructor's body uses them.
    Scene scene;
    Node& canvas;
    Node& node = canvas.CreateChild("sparks");
    ParticleSystem& system = node.AddComponent<ParticleSystem>();
};

TEST_F(Particles, RateEmitsOverTimeAndStopsAfterTheDuration) {
    system.rate = 60.0f;
    system.duration = 0.5f;
    system.Play();
    Run(0.25f);
    EXPECT_NEAR(system.AliveCount(), 15, 1);
    EXPECT_TRUE(system.IsEmitting());
    // Total time is now 0.75 s, but births stopped at 0.5 s, so 60 a second gives 30 particles,
    // not 45. The tolerance of one allows for a step falling on the boundary.
    Run(0.5f);
    EXPECT_NEAR(system.AliveCount(), 30, 1);
    EXPECT_FALSE(system.IsEmitting());
    EXPECT_TRUE(system.IsPlaying()) << "the last particles still live";

    system.loop = true;
    // The pool must hold more than the 120 births expected in two seconds, or the capacity would
    // decide the count.
    system.SetCapacity(200);
    // Play starts afresh. The 30 particles from before have ten-second lives and would otherwise
    // bring the count to 150.
    system.Play();
    Run(2.0f);
    EXPECT_NEAR(system.AliveCount(), 120, 1) << "a loop ignores the duration";
}

TEST_F(Particles, DeadParticlesGoBackToAPoolThatNeverGrows) {
    system.SetCapacity(16);
    system.burst = 40;
    system.rate = 100.0f;
    system.loop = true;
    system.lifetimeMin = 0.1f;
    system.lifetimeMax = 0.3f;
    system.Play();
    EXPECT_EQ(system.AliveCount(), 16) << "births beyond the pool are dropped";

    DrawList list;
    // Room for 64 commands is more than 16 particles can need, so the buffer's address must stay
    // the same through all cycles.
    list.reserve(64);
    const void* listData = list.data();
    for (int cycle = 0; cycle < 20; ++cycle) {
        system.Play();
        Run(0.5f);
        list.clear();
        system.AppendDrawCommands(1.0f, list);
        EXPECT_LE(system.AliveCount(), 16);
    }
    EXPECT_EQ(system.Capacity(), 16);
    EXPECT_EQ(list.data(), listData) << "drawing appends into the caller's room";

    system.Stop();
    // Slightly longer than the longest lifetime of 0.3 s, so every particle born before Stop has
    // died.
    Run(0.35f);
    EXPECT_EQ(system.AliveCount(), 0);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_EQ(system.Capacity(), 16);
}

// A spent system leaves the scene's walk; playing or emitting again must bring it back, or its particles
// would never age and never die.
TEST_F(Particles, ASpentSystemComesBackToTheWalkWhenItPlaysOrEmitsAgain) {
    system.burst = 5;
    system.rate = 0.0f;
    system.duration = 0.05f;
    system.lifetimeMin = system.lifetimeMax = 0.1f;
    // Goes through the scene rather than Step, because calling Step would age the particles even
    // if the scene no longer visited the system.
    const auto frames = [this](int count) {
        for (int i = 0; i < count; ++i) {
            Time::BeginFrame(kFrame);
            scene.Update();
        }
    };
    system.Play();
    // Twelve frames are 0.2 s, past both the 0.05 s duration and the 0.1 s lifetime.
    frames(12);
    ASSERT_FALSE(system.IsPlaying());
    frames(3);  // asleep now

    system.Play();
    // The burst is born inside Play, before any frame runs. Without a return to the walk the count
    // would stay at 5.
    EXPECT_EQ(system.AliveCount(), 5);
    frames(12);
    EXPECT_EQ(system.AliveCount(), 0) << "played again, it ages its particles";

    frames(3);
    system.Emit(4);
    frames(12);
    EXPECT_EQ(system.AliveCount(), 0) << "emitted into while asleep, it ages them";
    // Time is shared by the whole process, so the frames begun here must not leak into later
    // tests.
    Time::Reset();
}

TEST_F(Particles, ParticlesFlyAlongTheConeUnderGravityAndGrowAndFadeOverTheirLife) {
    system.burst = 1;
    system.spread = 0.0f;
    system.direction = 0.0f;
    system.speedMin = system.speedMax = 100.0f;
    system.lifetimeMin = system.lifetimeMax = 1.0f;
    system.sizeStart = 10.0f;
    system.sizeEnd = 30.0f;
    system.colorOverLife = ColorGradient({{0.0f, Color{255, 0, 0, 255}}, {1.0f, Color{0, 0, 255, 55}}});
    system.Play();
    // Half of a one-second life: 100 units a second gives 50, size 10 to 30 gives 20, red 255 to 0
    // gives about 128, and alpha 255 to 55 gives 155.
    Run(0.5f);
    DrawList list = Commands();
    ASSERT_EQ(list.size(), 1u);
    const Vec2 pivot{500.0f, 800.0f};
    EXPECT_NEAR(Centre(list[0]).x - pivot.x, 50.0f, 0.5f);
    EXPECT_NEAR(Centre(list[0]).y - pivot.y, 0.0f, 0.01f);
    EXPECT_NEAR(list[0].size.x, 20.0f, 0.2f);
    EXPECT_NEAR(list[0].color.r, 128, 2);
    EXPECT_NEAR(list[0].color.b, 127, 2);
    EXPECT_NEAR(list[0].color.a, 155, 2);
    EXPECT_EQ(list[0].shape, ImageShape::Glow);
    EXPECT_EQ(list[0].blend, BlendMode::Additive);

    // Thrown up against gravity, a particle comes back down through its birth height.
    system.direction = 90.0f;
    system.gravity = {0.0f, -400.0f};
    system.Play();
    // Height is roughly 100t - 200t². At 0.25 s that is 12.5 above the birth height, and at 0.55 s
    // it is 5.5 below.
    Run(0.25f);
    EXPECT_GT(Centre(Commands()[0]).y, pivot.y + 10.0f);
    Run(0.30f);
    EXPECT_LT(Centre(Commands()[0]).y, pivot.y);

    // The node's turn turns the cone.
    system.gravity = {};
    system.direction = 0.0f;
    // A quarter turn points the node's own x axis up the canvas, so the 50 units now appear in y.
    node.Transform().localRotation = 90.0f;
    system.Play();
    Run(0.5f);
    EXPECT_NEAR(Centre(Commands()[0]).y - pivot.y, 50.0f, 0.5f);
}

TEST_F(Particles, TintAndFadingGroupsDimTheParticles) {
    system.burst = 1;
    system.colorOverLife = ColorGradient({{0.0f, Color{200, 100, 50, 200}}});
    system.tint = Color{255, 128, 0, 128};
    // No step follows, so the particle is drawn at age zero. Channels multiply: green 100 × 128 /
    // 255 is 50, blue becomes 0, and alpha 200 × 128 / 255 halved by the 0.5 passed in is 50.
    system.Play();
    DrawList list;
    system.AppendDrawCommands(0.5f, list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].color.r, 200);
    EXPECT_EQ(list[0].color.g, 50);
    EXPECT_EQ(list[0].color.b, 0);
    EXPECT_NEAR(list[0].color.a, 50, 1);
}

TEST_F(Particles, GlowsAreDrawnBrightAtTheCentreFadingToTheRim) {
    system.burst = 1;
    // A size of 80 means a radius of 40: x = 520 lies half way out, 537 is almost at the rim and
    // 545 is beyond it.
    system.sizeStart = system.sizeEnd = 80.0f;
    system.colorOverLife = ColorGradient({{0.0f, Color{255, 255, 255, 255}}});
    system.Play();
    OffscreenTarget target;
    target.Draw(BuildDrawList(scene.Root()));
    const int centre = target.PixelAt(500, 800).r;
    const int halfway = target.PixelAt(520, 800).r;
    const int nearRim = target.PixelAt(537, 800).r;
    EXPECT_GT(centre, 240);
    EXPECT_GT(halfway, 80);
    EXPECT_LT(halfway, 180);
    EXPECT_LT(nearRim, 40);
    EXPECT_EQ(target.PixelAt(545, 800).r, 0);

    // Additive light over a blue panel keeps the blue and adds the red.
    Node& panel = canvas.CreateChild("panel");
    panel.Transform().anchorMin = panel.Transform().anchorMax = {0.0f, 0.0f};
    panel.Transform().sizeDelta = {200.0f, 200.0f};
    panel.Transform().SetAnchoredPosition({500.0f, 800.0f});
    panel.AddComponent<Image>(Color{0, 0, 200, 255});
    // The white glow has to leave the tree, or its light would reach the same pixel and hide what
    // the red one adds.
    canvas.DetachChild(node);
    // As a child of the panel the light draws after it, which additive blending needs: the blue
    // must already be there.
    Node& over = panel.AddChild(std::make_unique<Node>("light"));
    over.Transform().sizeDelta = {100.0f, 100.0f};
    auto& light = over.AddComponent<ParticleSystem>();
    light.playOnEnable = false;
    light.burst = 1;
    light.speedMin = light.speedMax = 0.0f;
    light.sizeStart = light.sizeEnd = 80.0f;
    light.colorOverLife = ColorGradient({{0.0f, Color{255, 0, 0, 255}}});
    light.Play();
    target.Draw(BuildDrawList(scene.Root()));
    const Color lit = target.PixelAt(500, 800);
    EXPECT_GT(lit.r, 240);
    // Red light adds nothing to blue, so it stays exactly 200. Ordinary blending would have
    // covered most of it.
    EXPECT_EQ(lit.b, 200);
}

TEST(ColorGradient, MixesBetweenKeysAndHoldsTheEnds) {
    const ColorGradient g(
        {{0.2f, Color{0, 0, 0, 255}}, {0.6f, Color{200, 100, 0, 255}}, {1.0f, Color{200, 100, 0, 0}}});
    EXPECT_EQ(g.Evaluate(0.0f), (Color{0, 0, 0, 255}));
    // 0.4 is half way from 0.2 to 0.6, so each channel is half way too. At 0.8 alpha is 127.5,
    // which rounds up to 128.
    EXPECT_EQ(g.Evaluate(0.4f), (Color{100, 50, 0, 255}));
    EXPECT_EQ(g.Evaluate(0.8f).a, 128);
    EXPECT_EQ(g.Evaluate(2.0f), (Color{200, 100, 0, 0}));
    EXPECT_EQ(ColorGradient().Evaluate(1.0f).a, 0) << "white fading out by default";
    // Naming the list type picks the constructor that takes keys, with none in it, rather than the
    // default constructor. Keys in falling order are rejected in the same way.
    EXPECT_THROW(ColorGradient(std::initializer_list<ColorGradient::Key>{}), std::logic_error);
    EXPECT_THROW(ColorGradient({{0.5f, Color{}}, {0.2f, Color{}}}), std::logic_error);
}

}  // namespace
}  // namespace engine
