#include "board/effects/BrickAnimator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/routine/ComponentRoutines.h"

namespace rebound {
namespace {

std::uint8_t Scaled(std::uint8_t alpha, float f) {
    return static_cast<std::uint8_t>(std::lround(static_cast<float>(alpha) * std::clamp(f, 0.0f, 1.0f)));
}

}  // namespace

BrickAnimator::Clip BrickAnimator::Clip::Pulse(std::string_view trigger, float duration, float peakScale) {
    Clip clip;
    clip.trigger = std::string(trigger);
    clip.duration = duration;
    clip.pulse = true;
    clip.peakScale = peakScale;
    return clip;
}

BrickAnimator::Clip BrickAnimator::Clip::Pose(std::string_view trigger, float duration, float rotation,
                                              std::optional<float> opacity, float scale) {
    Clip clip;
    clip.trigger = std::string(trigger);
    clip.duration = duration;
    clip.pulse = false;
    clip.rotation = rotation;
    clip.opacity = opacity;
    clip.scale = scale;
    return clip;
}

void BrickAnimator::AddClip(Clip clip) {
    mClips.push_back(std::move(clip));
}

void BrickAnimator::AddFadeTarget(engine::Color& color) {
    mFadeTargets.push_back({&color, color.a});
}

void BrickAnimator::AddFlashTarget(engine::Color& color, std::uint8_t peakAlpha) {
    mFlashTargets.push_back({&color, peakAlpha});
    color.a = 0;
}

void BrickAnimator::TakeStartPose() {
    // A pose starts from wherever the node stands now, so switching mid-way does not jump.
    mFromRotation = Transform().localRotation;
    mFromScale = Transform().localScale.x;
    mFromOpacity = mOpacity;
}

const BrickAnimator::Clip* BrickAnimator::Find(std::string_view trigger) const {
    for (const Clip& clip : mClips) {
        if (clip.trigger == trigger) return &clip;
    }
    return nullptr;
}

std::string_view BrickAnimator::Playing() const {
    return mPlaying ? std::string_view(mPlaying->trigger) : "";
}

void BrickAnimator::SetTrigger(std::string_view trigger) {
    const Clip* clip = Find(trigger);
    if (!clip) return;
    // A pulse from rest ends at rest: on a board nobody sees, playing it is a frame-by-frame routine for
    // nothing, and bricks are hit hundreds of times a round.
    if (clip->pulse && !mPlaying && Transform().localScale == engine::Vec2{1.0f, 1.0f} &&
        engine::Scene::NeverDrawn(GetNode()))
        return;
    TakeStartPose();
    mPlaying = clip;
    mElapsed = 0.0f;
    Apply(*clip, 0.0f);
    if (!mPlayer.IsRunning()) mPlayer = engine::StartRoutine(*this, Play());
}

void BrickAnimator::Snap(std::string_view trigger) {
    const Clip* clip = Find(trigger);
    if (!clip) return;
    TakeStartPose();
    Apply(*clip, 1.0f);
    mPlaying = nullptr;
}

engine::Routine BrickAnimator::Play() {
    while (mPlaying) {
        co_await engine::NextFrame{};
        // A hidden animator stopped its clip (OnDisable); one merely switched off waits.
        if (!mPlaying || !IsActiveAndEnabled()) continue;
        mElapsed += engine::Time::DeltaTime();
        const float t = mPlaying->duration > 0.0f ? std::min(1.0f, mElapsed / mPlaying->duration) : 1.0f;
        Apply(*mPlaying, t);
        if (t >= 1.0f) mPlaying = nullptr;
    }
}

void BrickAnimator::OnDisable() {
    // A hidden brick must come back at rest, not frozen mid-pulse; a pose is finished at once.
    if (mPlaying) Apply(*mPlaying, 1.0f);
    mPlaying = nullptr;
}

void BrickAnimator::SetOpacity(float opacity) {
    mOpacity = opacity;
    for (const Target& target : mFadeTargets) target.color->a = Scaled(target.alpha, opacity);
}

void BrickAnimator::SetFlash(float strength) {
    for (const Target& target : mFlashTargets) target.color->a = Scaled(target.alpha, strength);
}

void BrickAnimator::Apply(const Clip& clip, float t) {
    auto& transform = Transform();
    if (clip.pulse) {
        // A quick squash that springs back a touch past rest before settling, as a struck tile would.
        const float wave =
            t >= 1.0f ? 0.0f : std::sin(std::numbers::pi_v<float> * 1.25f * t) * (1.0f - t * 0.6f);
        const float s = 1.0f + (clip.peakScale - 1.0f) * wave;
        transform.localScale = {s, s};
        SetFlash(t >= 1.0f ? 0.0f : std::sin(std::numbers::pi_v<float> * t));
        return;
    }
    const float eased = t * t * (3.0f - 2.0f * t);
    transform.localRotation = mFromRotation + (clip.rotation - mFromRotation) * eased;
    const float s = mFromScale + (clip.scale - mFromScale) * eased;
    transform.localScale = {s, s};
    if (clip.opacity) SetOpacity(mFromOpacity + (*clip.opacity - mFromOpacity) * eased);
}

}  // namespace rebound
