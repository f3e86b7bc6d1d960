/*
 * Builds the node trees of the board's effects in code and registers a factory for each under its
 * resource path. A factory makes a sized root, gives it a driving component, then adds layers,
 * child nodes and particle systems. Where a BurstEffect drives the effect, the pieces it animates
 * must be handed to it through AddParticle or AddParticleSystem; the earthquake is driven by a
 * ShakeEffect instead. The helpers return references into the tree, so these are good only while
 * the root is alive, and the factory's caller ends up owning that root.
 */
#include "board/effects/EffectTemplates.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "board/Brick.h"
#include "board/effects/BurstEffect.h"
#include "board/effects/CollideEffectManager.h"
#include "board/effects/EffectPaths.h"
#include "board/effects/ShakeEffect.h"
#include "board/effects/ShapeNodes.h"
#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "engine/render/ImageLayers.h"
#include "engine/render/particles/ParticleSystem.h"
#include "engine/resources/ResourceStore.h"

namespace rebound {
namespace {

using engine::Color;
using engine::ImageShape;
using engine::Node;
using engine::Vec2;

// The default brick area; beams are resized to the board that plays them.
constexpr Vec2 kBoardSize{1080.0f, 1368.0f};

// Unit vector of step i when a full turn is cut into count equal steps, counted from the x axis.
// With count 8 and a phase of 22.5, step 0 points to 22.5 degrees and step 1 to 67.5. The count
// must be above 0, as it is the divisor.
Vec2 Direction(int i, int count, float phaseDegrees = 0.0f) {
    const float a = (phaseDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(count)) *
                    std::numbers::pi_v<float> / 180.0f;
    return {std::cos(a), std::sin(a)};
}

std::unique_ptr<Node> Root(std::string name, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
    auto root = std::make_unique<Node>(std::move(name));
    root->Transform().sizeDelta = size;
    root->Transform().pivot = pivot;
    return root;
}

// The reference is returned so that a factory can go on to set spin, easePower or endAction; what
// it leaves alone keeps the component's own default.
BurstEffect& Burst(Node& root, float duration, float travel, Vec2 startScale, Vec2 endScale) {
    auto& burst = root.AddComponent<BurstEffect>();
    burst.duration = duration;
    burst.travel = travel;
    burst.startScale = startScale;
    burst.endScale = endScale;
    return burst;
}

// The flat shapes of an effect are layers of its root, drawn under its particle systems' nodes: a break
// that plays beside every brick a shot clears costs the scene a node or two, not one per shard.
engine::ImageLayers& Layers(Node& root) {
    // Looking for an existing stack first lets a factory call this repeatedly and still get one
    // component. The first call fixes the stack's place among the root's components, which matters
    // where the root also carries a particle system.
    if (auto* layers = root.GetComponent<engine::ImageLayers>()) return *layers;
    return root.AddComponent<engine::ImageLayers>();
}

// Pieces thrown out of the centre in a ring.
void Ring(Node& root, BurstEffect& burst, int count, Vec2 size, Color color, ImageShape shape,
          float phase = 0.0f) {
    // The corner radius passed below is a quarter of the width, so a 22-unit shard gets 5.5. The
    // index also makes the layer names differ: p0, p1 and so on.
    for (int i = 0; i < count; ++i) {
        engine::ImageLayer& p =
            AddShape(Layers(root), {"p" + std::to_string(i), size, {}, color, shape, size.x * 0.25f});
        burst.AddParticle(p, Direction(i, count, phase));
    }
}

// Filled by position, so the field order is part of the contract: swapping two floats would still
// compile and mix up the values. The spark's {12, 0.18, 0.45, 120, 320, 13, 2, 4} reads as 12
// particles, lives of 0.18 to 0.45, speeds of 120 to 320, sizes going from 13 to 2 and a drag of
// 4, with gravity left at zero.
struct Emission {
    int count;
    float lifeMin, lifeMax;
    float speedMin, speedMax;
    float sizeStart, sizeEnd;
    float drag = 0.0f;
    Vec2 gravity{};
};

// A one-shot throw of particles that plays with the burst.
engine::ParticleSystem& Particles(Node& root, BurstEffect& burst, const char* name, const Emission& e,
                                  engine::ColorGradient colours) {
    Node& node = root.CreateChild(name);
    node.Transform().sizeDelta = {10.0f, 10.0f};
    auto& system = node.AddComponent<engine::ParticleSystem>();
    // Capacity and burst come from the same count, so the whole throw fits at once; raising one
    // alone would break that match.
    system.SetCapacity(e.count);
    system.burst = e.count;
    system.lifetimeMin = e.lifeMin;
    system.lifetimeMax = e.lifeMax;
    system.speedMin = e.speedMin;
    system.speedMax = e.speedMax;
    system.sizeStart = e.sizeStart;
    system.sizeEnd = e.sizeEnd;
    system.drag = e.drag;
    system.gravity = e.gravity;
    system.colorOverLife = colours;
    burst.AddParticleSystem(system);
    return system;
}

// White-hot sparks that cool to orange as they fly.
engine::ColorGradient SparkColours() {
    // Stops are fractions of a particle's life: one that lives 0.4 seconds reaches pale yellow
    // after 0.14. The last alpha is 0, so sparks fade out instead of vanishing abruptly.
    return {{0.0f, Color{255, 255, 255, 255}},
            {0.35f, Color{255, 236, 160, 255}},
            {1.0f, Color{255, 140, 40, 0}}};
}

std::unique_ptr<Node> Spark() {
    auto root = Root("collide", {60.0f, 60.0f});
    // The length is the manager's own constant, so the template and the code that plays it can't
    // drift apart. Travel is 0 because only the particles fly; the flash shrinks to 0.4 on the
    // spot.
    auto& burst = Burst(*root, CollideEffectManager::SPARK_SECONDS, 0.0f, {1.0f, 1.0f}, {0.4f, 0.4f});
    burst.AddParticle(AddLight(Layers(*root), "flash", {80.0f, 80.0f}, {}, Color{255, 240, 200, 240}), {});
    Particles(*root, burst, "sparks", {12, 0.18f, 0.45f, 120.0f, 320.0f, 13.0f, 2.0f, 4.0f}, SparkColours());
    return root;
}

// Shards of the brick, in its colour, tumbling out of a flash.
std::unique_ptr<Node> Broken() {
    auto root = Root("broken", {90.0f, 90.0f});
    auto& burst = Burst(*root, 0.6f, 70.0f, {1.0f, 1.0f}, {0.3f, 0.3f});
    burst.spin = 220.0f;
    // The empty direction keeps the flash in the centre while the ring's pieces, added to the same
    // burst, fly outward.
    burst.AddParticle(AddLight(Layers(*root), "flash", {150.0f, 150.0f}, {}, Color{255, 255, 255, 230}), {});
    // Half of the 45-degree step as phase turns the ring off the axes, so no shard flies straight
    // up, down or sideways.
    Ring(*root, burst, 8, {22.0f, 22.0f}, Color{255, 255, 255, 255}, ImageShape::RoundedRect, 22.5f);
    // White particles take the brick's colour through the burst's tint.
    Particles(*root, burst, "debris", {18, 0.3f, 0.7f, 80.0f, 300.0f, 14.0f, 3.0f, 2.5f, {0.0f, -500.0f}},
              {{0.0f, Color{255, 255, 255, 255}}, {1.0f, Color{255, 255, 255, 0}}});
    return root;
}

// A brick caught by a blast breaks in fire rather than in its own colour.
std::unique_ptr<Node> BombBroken() {
    auto root = Root("broken2", {90.0f, 90.0f});
    auto& burst = Burst(*root, 0.6f, 80.0f, {1.0f, 1.0f}, {0.3f, 0.3f});
    burst.spin = 260.0f;
    burst.AddParticle(AddLight(Layers(*root), "flash", {170.0f, 170.0f}, {}, Color{255, 150, 50, 220}), {});
    Ring(*root, burst, 8, {18.0f, 18.0f}, Color{90, 70, 70, 255}, ImageShape::RoundedRect, 10.0f);
    // Gravity is weaker than for the plain break's debris, -300 against -500, so embers hang in
    // the air longer.
    Particles(
        *root, burst, "embers", {16, 0.3f, 0.7f, 100.0f, 320.0f, 16.0f, 3.0f, 2.5f, {0.0f, -300.0f}},
        {{0.0f, Color{255, 245, 200, 255}}, {0.4f, Color{255, 150, 40, 255}}, {1.0f, Color{200, 40, 10, 0}}});
    return root;
}

std::unique_ptr<Node> RayHit() {
    auto root = Root("rayHitEffect", {90.0f, 90.0f});
    // Grows from 1 to 1.2 without travel, so the 90-unit flash swells to 108 around the brick. The
    // duration is the brick's own constant and should stay shared with it.
    auto& burst = Burst(*root, Brick::RAY_HIT_EFFECT_SECONDS, 0.0f, {1.0f, 1.0f}, {1.2f, 1.2f});
    engine::ImageLayers& layers = Layers(*root);
    burst.AddParticle(
        AddShape(layers,
                 {"flash", {90.0f, 90.0f}, {}, Color{255, 255, 255, 190}, ImageShape::RoundedRect, 16.0f}),
        {});
    burst.AddParticle(AddLight(layers, "glow", {150.0f, 150.0f}, {}, Color{140, 235, 255, 200}), {});
    return root;
}

// The add-ball brick's pick-up: green sparks thrown out of the token as it vanishes.
std::unique_ptr<Node> AddBallPickup() {
    constexpr Color green = Color::Rgb(0x4FE06A);
    auto root = Root("addBallEffect", {90.0f, 90.0f});
    auto& burst = Burst(*root, 0.6f, 56.0f, {1.0f, 1.0f}, {0.3f, 0.3f});
    // The sparks come before the layers on the root, so that they are drawn first, under the flash.
    auto& sparks = root->AddComponent<engine::ParticleSystem>();
    sparks.SetCapacity(24);
    sparks.burst = 24;
    sparks.lifetimeMin = 0.3f;
    sparks.lifetimeMax = 0.6f;
    sparks.speedMin = 60.0f;
    sparks.speedMax = 200.0f;
    sparks.drag = 2.0f;
    sparks.sizeStart = 12.0f;
    sparks.sizeEnd = 2.0f;
    sparks.colorOverLife =
        engine::ColorGradient({{0.0f, Color{230, 255, 230, 255}}, {1.0f, Color{60, 220, 90, 0}}});
    engine::ImageLayers& layers = Layers(*root);
    burst.AddParticle(AddLight(layers, "flash", {120.0f, 120.0f}, {}, green.WithAlpha(200)), {});
    for (int i = 0; i < 8; ++i) {
        // The step is a quarter of pi in radians, or 45 degrees, so eight pieces close the circle.
        // Changing the piece count means changing this step too.
        const float a = static_cast<float>(i) * 0.785398f;
        burst.AddParticle(
            AddLight(layers, "p" + std::to_string(i), {26.0f, 26.0f}, {}, Color{150, 255, 160, 255}),
            {std::cos(a), std::sin(a)});
    }
    // Particles normally does this hand-over; a system made by hand needs it explicitly to play
    // with the burst.
    burst.AddParticleSystem(sparks);
    return root;
}

// The bomb: a flash, a shock ring racing out over the neighbours, embers and a puff of smoke.
std::unique_ptr<Node> Bomb() {
    auto root = Root("bombEffect", {90.0f, 90.0f});
    // One scale range serves both layers: the 90-unit shock ring goes from 31.5 to 297 units
    // across, well past the neighbouring cells, while travel stays 0.
    auto& burst = Burst(*root, 0.7f, 0.0f, {0.35f, 0.35f}, {3.3f, 3.3f});
    burst.easePower = 3.0f;
    burst.AddParticle(AddLight(Layers(*root), "flash", {200.0f, 200.0f}, {}, Color{255, 190, 80, 255}), {});
    burst.AddParticle(
        AddShape(Layers(*root),
                 {"shock", {90.0f, 90.0f}, {}, Color{255, 225, 140, 255}, ImageShape::Ring, 9.0f}),
        {});
    auto& smoke = Particles(*root, burst, "smoke", {8, 0.6f, 1.0f, 20.0f, 80.0f, 36.0f, 80.0f, 1.5f},
                            {{0.0f, Color{70, 66, 74, 170}}, {1.0f, Color{40, 38, 46, 0}}});
    smoke.shape = ImageShape::Circle;
    // Smoke has to cover what is behind it. Added as light, its dark greys could only brighten the
    // board.
    smoke.blend = engine::BlendMode::Normal;
    Particles(
        *root, burst, "embers", {30, 0.3f, 0.8f, 150.0f, 480.0f, 18.0f, 3.0f, 3.0f},
        {{0.0f, Color{255, 250, 220, 255}}, {0.3f, Color{255, 180, 60, 255}}, {1.0f, Color{220, 50, 20, 0}}});
    return root;
}

std::unique_ptr<Node> GiftAppear() {
    auto root = Root("giftAppear", {90.0f, 90.0f});
    auto& burst = Burst(*root, Brick::TAG_EFFECT_SECONDS, 60.0f, {0.6f, 0.6f}, {1.2f, 1.2f});
    // The brick removes the gift when its time is up.
    burst.endAction = BurstEffect::EndAction::Stay;
    // A real node rather than a layer, because the ribbons are its children and move with it. That
    // is why only the gift itself is handed to the burst, with a direction straight up.
    Node& gift = AddShape(
        *root, {"gift", {50.0f, 50.0f}, {}, Color{250, 200, 40, 255}, ImageShape::RoundedRect, 8.0f});
    AddShape(gift, {"ribbonV", {10.0f, 50.0f}, {}, Color{220, 40, 60, 255}});
    AddShape(gift, {"ribbonH", {50.0f, 10.0f}, {}, Color{220, 40, 60, 255}});
    burst.AddParticle(gift, {0.0f, 1.0f});
    Particles(*root, burst, "twinkles", {14, 0.4f, 1.0f, 40.0f, 160.0f, 12.0f, 2.0f, 1.5f},
              {{0.0f, Color{255, 255, 255, 255}},
               {0.5f, Color{255, 220, 90, 230}},
               {1.0f, Color{255, 180, 40, 0}}});
    return root;
}

// A beam: layered additive bands make a soft glow around a white-hot core; it thins as it fades.
std::unique_ptr<Node> Beam(std::string name, bool horizontal, float thickness, Color glow, Color core) {
    const Vec2 size = horizontal ? Vec2{kBoardSize.x, thickness} : Vec2{thickness, kBoardSize.y};
    // The pivot sits in the middle of the starting edge, so a beam resized to another board grows
    // away from that edge and stays centred across its thickness.
    const Vec2 pivot = horizontal ? Vec2{0.0f, 0.5f} : Vec2{0.5f, 0.0f};
    auto root = Root(std::move(name), size, pivot);
    // Only the thickness shrinks: a 56-unit beam ends 11.2 units thick and keeps its full length.
    const Vec2 thin = horizontal ? Vec2{1.0f, 0.2f} : Vec2{0.2f, 1.0f};
    auto& burst = Burst(*root, CollideEffectManager::BEAM_SECONDS, 0.0f, {1.0f, 1.0f}, thin);
    // Thinning at an even pace keeps the beam bold for most of its short life.
    burst.easePower = 1.0f;
    struct Band {
        const char* name;
        float width;  // fraction of the thickness
        Color color;
    };
    // Widest band first, so that the core is added last. The outer bands get a part of the glow's
    // alpha because they overlap: an alpha of 210 becomes 70 and 105.
    const Band bands[] = {{"glowOuter", 1.0f, glow.WithAlpha(glow.a / 3)},
                          {"glowMiddle", 0.6f, glow.WithAlpha(glow.a / 2)},
                          {"glowInner", 0.34f, glow},
                          {"core", 0.14f, core}};
    for (const Band& band : bands) {
        // Centres the band: a width of 0.6 spans 0.2 to 0.8 of the thickness. As anchors are
        // fractions of the root, the bands follow when the root is resized.
        const float lo = 0.5f - band.width * 0.5f;
        const float hi = 0.5f + band.width * 0.5f;
        const Vec2 min = horizontal ? Vec2{0.0f, lo} : Vec2{lo, 0.0f};
        const Vec2 max = horizontal ? Vec2{1.0f, hi} : Vec2{hi, 1.0f};
        Node& node = AddBand(*root, band.name, band.color, min, max, pivot);
        node.GetComponent<engine::Image>()->blend = engine::BlendMode::Additive;
        burst.AddParticle(node, {});
    }
    return root;
}

// The quake shakes the bricks' bodies, darkens the board a little and shakes dust loose.
std::unique_ptr<Node> Earthquake() {
    auto root = Root("earthquareEffect", kBoardSize, {0.0f, 0.0f});
    // The shake's target isn't set here, since the brick container belongs to the board that plays
    // the effect. Until it is set, the shake runs its time and moves nothing.
    root->AddComponent<ShakeEffect>().duration = CollideEffectManager::EARTHQUAKE_SECONDS;
    AddBand(*root, "dust", Color{120, 90, 50, 40}, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f});
    Node& motes = root->CreateChild("motes");
    motes.Transform().sizeDelta = {10.0f, 10.0f};
    // The root's pivot is its lower left corner, so the board's centre lies at half its size,
    // (540, 684).
    motes.Transform().localPosition = kBoardSize * 0.5f;
    auto& dust = motes.AddComponent<engine::ParticleSystem>();
    dust.SetCapacity(60);
    dust.loop = true;
    dust.rate = 30.0f;
    dust.burst = 20;
    // A radius of 648 reaches past the board's sides, 540 from the centre, but stays short of its
    // top and bottom at 684.
    dust.emitRadius = kBoardSize.x * 0.6f;
    dust.lifetimeMin = 0.8f;
    dust.lifetimeMax = 1.6f;
    dust.speedMin = 10.0f;
    dust.speedMax = 40.0f;
    dust.gravity = {0.0f, -120.0f};
    dust.sizeStart = 10.0f;
    dust.sizeEnd = 4.0f;
    dust.shape = ImageShape::Circle;
    dust.blend = engine::BlendMode::Normal;
    // Alpha starts at 0 and peaks a fifth of the way through, so motes fade in as well as out.
    dust.colorOverLife = {
        {0.0f, Color{200, 170, 120, 0}}, {0.2f, Color{190, 160, 110, 150}}, {1.0f, Color{150, 120, 80, 0}}};
    return root;
}

void Register(std::string_view path, std::string name, engine::Template::Factory factory) {
    engine::ResourceStore::RegisterTemplate(std::string(path),
                                            engine::Template(std::move(name), std::move(factory)));
}

}  // namespace

// Has to run before the effects are loaded by path. The beam lambdas capture their colours by
// value because the factories can run after these locals are gone.
void RegisterEffectTemplates() {
    constexpr Color beamGlow{60, 200, 255, 200};
    constexpr Color beamCore{255, 255, 255, 255};
    constexpr Color largeGlow{255, 190, 60, 210};
    constexpr Color largeCore{255, 250, 225, 255};
    Register(EffectPaths::COLLIDE, "collide", Spark);
    Register(EffectPaths::BROKEN, "broken", Broken);
    Register(EffectPaths::BOMB_BROKEN, "broken2", BombBroken);
    Register(EffectPaths::RAY_HIT, "rayHitEffect", RayHit);
    Register(EffectPaths::ADD_BALL, "addBallEffect", AddBallPickup);
    Register(EffectPaths::BOMB, "bombEffect", Bomb);
    Register(EffectPaths::GIFT_APPEAR, "giftAppear", GiftAppear);
    Register(EffectPaths::HORIZONTAL_CLEAR, "horizontalClearEffect",
             [=] { return Beam("horizontalClearEffect", true, 56.0f, beamGlow, beamCore); });
    Register(EffectPaths::HORIZONTAL_CLEAR_ALL, "horizontalClearAllEffect",
             [=] { return Beam("horizontalClearAllEffect", true, 110.0f, largeGlow, largeCore); });
    Register(EffectPaths::VERTICAL_CLEAR, "verticalClearEffect",
             [=] { return Beam("verticalClearEffect", false, 56.0f, beamGlow, beamCore); });
    Register(EffectPaths::VERTICAL_CLEAR_ALL, "verticalClearAllEffect",
             [=] { return Beam("verticalClearAllEffect", false, 110.0f, largeGlow, largeCore); });
    Register(EffectPaths::EARTHQUAKE, "earthquareEffect", Earthquake);
}

}  // namespace rebound
