#include "engine/render/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Affine2.h"

namespace engine {
namespace {

constexpr float DEGREES = std::numbers::pi_v<float> / 180.0f;

std::uint8_t Times(std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>((a * b + 127) / 255);
}

}  // namespace

void ParticleSystem::SetCapacity(int capacity) {
    if (capacity < 0) throw std::logic_error("ParticleSystem::SetCapacity: negative capacity");
    mPool.assign(static_cast<std::size_t>(capacity), Particle{});
    mPool.shrink_to_fit();
    mSized = true;
    mAlive = 0;
}

void ParticleSystem::Play() {
    mAlive = 0;
    // Nothing the game reads comes from particles, so where no frame is drawn the system stays idle: its
    // updates then cost a test, not a motion per particle.
    if (Scene::NeverDrawn(GetNode())) {
        mEmitting = false;
        return;
    }
    if (!mSized) SetCapacity(DEFAULT_CAPACITY);
    mEmitting = true;
    mEmitClock = 0.0f;
    mEmitDebt = 0.0f;
    WakeUpdate();
    Emit(burst);
}

void ParticleSystem::Stop() {
    mEmitting = false;
}

float ParticleSystem::NextUnit() {
    // xorshift32: quick, and private to this emitter.
    mRandom ^= mRandom << 13;
    mRandom ^= mRandom >> 17;
    mRandom ^= mRandom << 5;
    return static_cast<float>(mRandom >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Emit(int count) {
    const int room = static_cast<int>(mPool.size()) - mAlive;
    for (int i = 0; i < std::min(count, room); ++i) {
        Particle& p = mPool[static_cast<std::size_t>(mAlive++)];
        const float heading = (direction + spread * (NextUnit() - 0.5f)) * DEGREES;
        const Vec2 along{std::cos(heading), std::sin(heading)};
        const float at = NextUnit() * 2.0f * std::numbers::pi_v<float>;
        // The square root spreads births evenly over the disc rather than bunching them at its centre.
        const float r = emitRadius * std::sqrt(NextUnit());
        p.position = {std::cos(at) * r, std::sin(at) * r};
        p.velocity = along * Between(speedMin, speedMax);
        p.age = 0.0f;
        p.life = std::max(1e-3f, Between(lifetimeMin, lifetimeMax));
    }
    if (mAlive > 0) WakeUpdate();
}

void ParticleSystem::Step(float seconds) {
    if (seconds <= 0.0f) return;
    // Ageing first, so that particles born in this step start at age 0.
    const float keep = std::max(0.0f, 1.0f - drag * seconds);
    for (int i = 0; i < mAlive;) {
        Particle& p = mPool[static_cast<std::size_t>(i)];
        p.age += seconds;
        if (p.age >= p.life) {
            // Order does not matter for glows added together, so the dead one's slot takes the last.
            p = mPool[static_cast<std::size_t>(--mAlive)];
            continue;
        }
        p.velocity = (p.velocity + gravity * seconds) * keep;
        p.position += p.velocity * seconds;
        ++i;
    }
    if (!mEmitting) return;
    float emitting = seconds;
    if (!loop) {
        emitting = std::min(seconds, std::max(0.0f, duration - mEmitClock));
        if (mEmitClock + seconds >= duration) mEmitting = false;
    }
    mEmitClock += seconds;
    mEmitDebt += rate * emitting;
    const int due = static_cast<int>(mEmitDebt);
    mEmitDebt -= static_cast<float>(due);
    Emit(due);
}

void ParticleSystem::AppendDrawCommands(float alpha, DrawList& list) const {
    if (mAlive == 0) return;
    const RectTransform& t = Transform();
    const Affine2 rect = Affine2::OfRect(t);
    const Vec2 pivot{t.Size().x * t.pivot.x, t.Size().y * t.pivot.y};
    for (int i = 0; i < mAlive; ++i) {
        const Particle& p = mPool[static_cast<std::size_t>(i)];
        const float life = p.age / p.life;
        const float size = sizeStart + (sizeEnd - sizeStart) * life;
        if (size <= 0.0f) continue;
        const Color c = colorOverLife.Evaluate(life);
        const float a = static_cast<float>(Times(c.a, tint.a)) * std::clamp(alpha, 0.0f, 1.0f);
        if (a < 0.5f) continue;
        DrawCommand& command = list.emplace_back();
        command.kind = DrawKind::Shape;
        command.transform = {rect.Apply(pivot + p.position - Vec2{size, size} * 0.5f), rect.axisX,
                             rect.axisY};
        command.size = {size, size};
        command.color = {Times(c.r, tint.r), Times(c.g, tint.g), Times(c.b, tint.b),
                         static_cast<std::uint8_t>(std::lround(a))};
        command.shape = shape;
        command.blend = blend;
    }
}

void ParticleSystem::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleSystem::Update() {
    // A spent system leaves the frame's walk until it plays or emits again: a bomb's fuse or a gift's
    // sparkle waits idle for most of a level.
    if (!IsPlaying()) {
        SleepUpdate();
        return;
    }
    // A system built on a node outside the scene played at once; once in a scene that is never drawn it
    // drops what it emitted.
    if (Scene::NeverDrawn(GetNode())) {
        mAlive = 0;
        mEmitting = false;
        return;
    }
    Step(Time::DeltaTime());
}

}  // namespace engine
