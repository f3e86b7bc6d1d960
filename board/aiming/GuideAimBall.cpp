/*
 * Switches a marker between its idle and lit looks and fades both. Base colours are captured once,
 * at the first fade that differs from the current one, so the effects must be in place and
 * coloured by then.
 */
#include "board/aiming/GuideAimBall.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/render/Image.h"

namespace rebound {

void GuideAimBall::ShowEffect(int type) {
    // A lit marker must go dark again when the match is lost, so every other effect is hidden.
    const int shown = type == 1 ? 1 : 0;
    for (int i = 0; i < EFFECT_COUNT; ++i) {
        if (engine::Node* effect = effects[static_cast<std::size_t>(i)]) effect->SetActive(i == shown);
    }
}

void GuideAimBall::SetFade(float fade) {
    fade = std::clamp(fade, 0.0f, 1.0f);
    if (fade == mFade) return;
    if (!mCaptured) CaptureColors();
    mFade = fade;
    for (std::size_t i = 0; i < mImages.size(); ++i) {
        if (!mImages[i]) continue;
        // Scaling the captured alpha, not the current one, keeps repeated fades from adding up:
        // 150 at 0.5 is 75 each time.
        const float alpha = static_cast<float>(mBaseColors[i].a) * fade;
        mImages[i]->color = mBaseColors[i].WithAlpha(static_cast<std::uint8_t>(std::lround(alpha)));
    }
}

void GuideAimBall::CaptureColors() {
    mCaptured = true;
    for (std::size_t i = 0; i < effects.size(); ++i) {
        mImages[i] = effects[i] ? effects[i]->GetComponent<engine::Image>() : nullptr;
        if (mImages[i]) mBaseColors[i] = mImages[i]->color;
    }
}

}  // namespace rebound
