#include "board/effects/BrickAnimator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/Image.h"

namespace rebound {
namespace {

engine::Color Lerp(engine::Color a, engine::Color b, float t) {
    auto mix = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(
            std::lround(static_cast<float>(x) + (static_cast<float>(y) - x) * t));
    };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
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
                                              std::optional<engine::Color> tint) {
    Clip clip;
    clip.trigger = std::string(trigger);
    clip.duration = duration;
    clip.pulse = false;
    clip.rotation = rotation;
    clip.tint = tint;
    return clip;
}

void BrickAnimator::AddClip(Clip clip) {
    mClips.push_back(std::move(clip));
}

void BrickAnimator::AddTintTarget(engine::Image& image) {
    mTintTargets.push_back(&image);
    mFromTints.push_back(image.color);
}

void BrickAnimator::TakeStartPose() {
    // A pose starts from wherever the node stands now, so switching mid-way does not jump.
    mFromRotation = Transform().localRotation;
    for (std::size_t i = 0; i < mTintTargets.size(); ++i) mFromTints[i] = mTintTargets[i]->color;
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
    TakeStartPose();
    mPlaying = clip;
    mElapsed = 0.0f;
    Apply(*clip, 0.0f);
}

void BrickAnimator::Snap(std::string_view trigger) {
    const Clip* clip = Find(trigger);
    if (!clip) return;
    TakeStartPose();
    Apply(*clip, 1.0f);
    mPlaying = nullptr;
}

void BrickAnimator::Update() {
    if (!mPlaying) return;
    mElapsed += engine::Time::DeltaTime();
    const float t = mPlaying->duration > 0.0f ? std::min(1.0f, mElapsed / mPlaying->duration) : 1.0f;
    Apply(*mPlaying, t);
    if (t >= 1.0f) mPlaying = nullptr;
}

void BrickAnimator::OnDisable() {
    // A hidden brick must come back at rest, not frozen mid-pulse; a pose is finished at once.
    if (mPlaying) Apply(*mPlaying, 1.0f);
    mPlaying = nullptr;
}

void BrickAnimator::Apply(const Clip& clip, float t) {
    auto& transform = Transform();
    if (clip.pulse) {
        const float s =
            t >= 1.0f ? 1.0f : 1.0f + (clip.peakScale - 1.0f) * std::sin(std::numbers::pi_v<float> * t);
        transform.localScale = {s, s};
        return;
    }
    const float eased = t * t * (3.0f - 2.0f * t);
    transform.localRotation = mFromRotation + (clip.rotation - mFromRotation) * eased;
    if (!clip.tint) return;
    for (std::size_t i = 0; i < mTintTargets.size(); ++i)
        mTintTargets[i]->color = Lerp(mFromTints[i], *clip.tint, eased);
}

}  // namespace rebound
