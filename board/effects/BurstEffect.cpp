#include "board/effects/BurstEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Image.h"
#include "engine/render/ImageLayers.h"
#include "engine/render/particles/ParticleSystem.h"

namespace rebound {

void BurstEffect::AddParticle(engine::Node& particle, engine::Vec2 direction) {
    auto* image = particle.GetComponent<engine::Image>();
    const float turn = mParticles.size() % 2 == 0 ? 1.0f : -1.0f;
    mParticles.push_back({&particle, nullptr, image, particle.Transform().localPosition, direction,
                          image ? image->color : engine::Color{}, particle.Transform().localRotation, turn});
}

void BurstEffect::AddParticle(engine::ImageLayer& particle, engine::Vec2 direction) {
    const float turn = mParticles.size() % 2 == 0 ? 1.0f : -1.0f;
    mParticles.push_back(
        {nullptr, &particle, nullptr, particle.position, direction, particle.color, particle.rotation, turn});
}

void BurstEffect::AddParticleSystem(engine::ParticleSystem& system) {
    // The burst decides when it plays, so a pooled effect shown again restarts exactly once.
    system.playOnEnable = false;
    mSystems.push_back(&system);
}

void BurstEffect::SetColor(engine::Color color) {
    for (Particle& p : mParticles) p.color = color.WithAlpha(p.color.a);
    for (engine::ParticleSystem* system : mSystems) system->tint = color.WithAlpha(system->tint.a);
}

void BurstEffect::Play() {
    mStartedAt = engine::Time::GameTime();
    mPlaying = true;
    for (engine::ParticleSystem* system : mSystems) system->Play();
    if (Animated()) Apply(0.0f);
}

void BurstEffect::Stop() {
    if (!mPlaying) return;
    mPlaying = false;
    if (Animated()) Apply(1.0f);
    if (endAction == EndAction::Deactivate) GetNode().SetActive(false);
}

void BurstEffect::OnEnable() {
    Play();
}

void BurstEffect::Update() {
    if (!mPlaying) return;
    const double elapsed = engine::Time::GameTime() - mStartedAt;
    if (duration <= 0.0f || elapsed >= duration) {
        Stop();
        return;
    }
    if (Animated()) Apply(static_cast<float>(elapsed / duration));
}

bool BurstEffect::Animated() {
    // Where no frame is drawn only the clock runs: the burst still ends, and hides its node, on its frame.
    // Asked every time, since a burst built outside the scene has played before it joined one.
    return !engine::Scene::NeverDrawn(GetNode());
}

void BurstEffect::Apply(float t) {
    // Ease out: fast at first, settling at the end, as debris and light do.
    const float out = 1.0f - std::pow(1.0f - t, easePower);
    const engine::Vec2 scale = startScale + (endScale - startScale) * out;
    const float fade = 1.0f - t;
    for (Particle& p : mParticles) {
        const engine::Color color =
            p.color.WithAlpha(static_cast<std::uint8_t>(std::lround(p.color.a * fade)));
        // Particles without a direction keep their place, so stretched bars stay where their layout put them.
        const bool moves = p.direction != engine::Vec2{};
        const engine::Vec2 position = p.home + p.direction * (travel * out);
        const float rotation = p.homeRotation + spin * p.spin * out;
        if (p.layer) {
            if (moves) {
                p.layer->position = position;
                p.layer->rotation = rotation;
            }
            p.layer->scale = scale;
            p.layer->color = color;
            continue;
        }
        auto& transform = p.node->Transform();
        if (moves) {
            transform.localPosition = position;
            transform.localRotation = rotation;
        }
        transform.localScale = scale;
        if (p.image) p.image->color = color;
    }
}

}  // namespace rebound
