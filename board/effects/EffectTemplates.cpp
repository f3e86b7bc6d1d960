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
#include "engine/resources/ResourceStore.h"

namespace rebound {
namespace {

using engine::Color;
using engine::ImageShape;
using engine::Node;
using engine::Vec2;

// The default brick area; beams are resized to the board that plays them.
constexpr Vec2 kBoardSize{1080.0f, 1368.0f};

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

BurstEffect& Burst(Node& root, float duration, float travel, Vec2 startScale, Vec2 endScale) {
    auto& burst = root.AddComponent<BurstEffect>();
    burst.duration = duration;
    burst.travel = travel;
    burst.startScale = startScale;
    burst.endScale = endScale;
    return burst;
}

// A ring of particles flying out of the centre, with an optional flash behind them.
void Ring(Node& root, BurstEffect& burst, int count, Vec2 size, Color color, ImageShape shape,
          float phase = 0.0f) {
    for (int i = 0; i < count; ++i) {
        Node& p = AddShape(root, {"p" + std::to_string(i), size, {}, color, shape, size.x * 0.25f});
        burst.AddParticle(p, Direction(i, count, phase));
    }
}

std::unique_ptr<Node> Spark() {
    auto root = Root("collide", {60.0f, 60.0f});
    auto& burst = Burst(*root, CollideEffectManager::SPARK_SECONDS, 28.0f, {1.0f, 1.0f}, {0.3f, 0.3f});
    Node& glow = AddShape(*root, {"glow", {26.0f, 26.0f}, {}, Color{255, 244, 200, 140}, ImageShape::Circle});
    burst.AddParticle(glow, {});
    Ring(*root, burst, 6, {10.0f, 10.0f}, Color{255, 240, 180, 255}, ImageShape::Circle, 30.0f);
    return root;
}

std::unique_ptr<Node> Broken() {
    auto root = Root("broken", {90.0f, 90.0f});
    auto& burst = Burst(*root, 0.6f, 60.0f, {1.0f, 1.0f}, {0.4f, 0.4f});
    Ring(*root, burst, 8, {22.0f, 22.0f}, Color{255, 255, 255, 255}, ImageShape::RoundedRect, 22.5f);
    return root;
}

std::unique_ptr<Node> BombBroken() {
    auto root = Root("broken2", {90.0f, 90.0f});
    auto& burst = Burst(*root, 0.6f, 80.0f, {1.0f, 1.0f}, {1.6f, 1.6f});
    Node& flash =
        AddShape(*root, {"flash", {90.0f, 90.0f}, {}, Color{255, 170, 60, 160}, ImageShape::Circle});
    burst.AddParticle(flash, {});
    Ring(*root, burst, 10, {18.0f, 18.0f}, Color{255, 90, 40, 255}, ImageShape::Circle);
    return root;
}

std::unique_ptr<Node> RayHit() {
    auto root = Root("rayHitEffect", {90.0f, 90.0f});
    auto& burst = Burst(*root, Brick::RAY_HIT_EFFECT_SECONDS, 0.0f, {1.0f, 1.0f}, {1.15f, 1.15f});
    Node& flash = AddShape(
        *root, {"flash", {90.0f, 90.0f}, {}, Color{255, 255, 255, 170}, ImageShape::RoundedRect, 14.0f});
    burst.AddParticle(flash, {});
    return root;
}

std::unique_ptr<Node> Bomb() {
    auto root = Root("bombEffect", {90.0f, 90.0f});
    auto& burst = Burst(*root, 0.7f, 140.0f, {1.0f, 1.0f}, {2.2f, 2.2f});
    Node& blast =
        AddShape(*root, {"blast", {200.0f, 200.0f}, {}, Color{255, 150, 40, 150}, ImageShape::Circle});
    burst.AddParticle(blast, {});
    Ring(*root, burst, 12, {20.0f, 20.0f}, Color{255, 220, 80, 255}, ImageShape::Circle, 15.0f);
    return root;
}

std::unique_ptr<Node> GiftAppear() {
    auto root = Root("giftAppear", {90.0f, 90.0f});
    auto& burst = Burst(*root, Brick::TAG_EFFECT_SECONDS, 60.0f, {0.6f, 0.6f}, {1.2f, 1.2f});
    // The brick removes the gift when its time is up.
    burst.endAction = BurstEffect::EndAction::Stay;
    Node& gift = AddShape(
        *root, {"gift", {50.0f, 50.0f}, {}, Color{250, 200, 40, 255}, ImageShape::RoundedRect, 8.0f});
    AddShape(gift, {"ribbonV", {10.0f, 50.0f}, {}, Color{220, 40, 60, 255}});
    AddShape(gift, {"ribbonH", {50.0f, 10.0f}, {}, Color{220, 40, 60, 255}});
    burst.AddParticle(gift, {0.0f, 1.0f});
    return root;
}

// A beam is a soft glow with a bright core, thinning as it fades.
std::unique_ptr<Node> Beam(std::string name, bool horizontal, float thickness, Color glow, Color core) {
    const Vec2 size = horizontal ? Vec2{kBoardSize.x, thickness} : Vec2{thickness, kBoardSize.y};
    const Vec2 pivot = horizontal ? Vec2{0.0f, 0.5f} : Vec2{0.5f, 0.0f};
    auto root = Root(std::move(name), size, pivot);
    const Vec2 thin = horizontal ? Vec2{1.0f, 0.3f} : Vec2{0.3f, 1.0f};
    auto& burst = Burst(*root, CollideEffectManager::BEAM_SECONDS, 0.0f, {1.0f, 1.0f}, thin);
    burst.AddParticle(AddBand(*root, "glow", glow, {0.0f, 0.0f}, {1.0f, 1.0f}, pivot), {});
    const Vec2 coreMin = horizontal ? Vec2{0.0f, 0.35f} : Vec2{0.35f, 0.0f};
    const Vec2 coreMax = horizontal ? Vec2{1.0f, 0.65f} : Vec2{0.65f, 1.0f};
    burst.AddParticle(AddBand(*root, "core", core, coreMin, coreMax, pivot), {});
    return root;
}

std::unique_ptr<Node> Earthquake() {
    auto root = Root("earthquareEffect", kBoardSize, {0.0f, 0.0f});
    root->AddComponent<ShakeEffect>().duration = CollideEffectManager::EARTHQUAKE_SECONDS;
    AddBand(*root, "dust", Color{120, 90, 50, 36}, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f});
    return root;
}

void Register(std::string_view path, std::string name, engine::Template::Factory factory) {
    engine::ResourceStore::RegisterTemplate(std::string(path),
                                            engine::Template(std::move(name), std::move(factory)));
}

}  // namespace

void RegisterEffectTemplates() {
    constexpr Color beamGlow{120, 230, 255, 110};
    constexpr Color beamCore{255, 255, 255, 235};
    constexpr Color largeGlow{255, 210, 80, 120};
    constexpr Color largeCore{255, 250, 220, 240};
    Register(EffectPaths::COLLIDE, "collide", Spark);
    Register(EffectPaths::BROKEN, "broken", Broken);
    Register(EffectPaths::BOMB_BROKEN, "broken2", BombBroken);
    Register(EffectPaths::RAY_HIT, "rayHitEffect", RayHit);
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
