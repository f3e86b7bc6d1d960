/*
 * Holds a node's rest pose and tracks who animates it: Init copies the transform, RestorePose
 * writes it back, and BeginAnimating and Abandon keep the marks. A full Init has to come before
 * RestorePose, which otherwise writes default values.
 */
#include "ui/animation/UIAnimationInitState.h"

#include "engine/core/Node.h"
#include "ui/animation/AlphaCarrier.h"

namespace rebound {

void UIAnimationInitState::Init(bool positionOnly) {
    const engine::RectTransform& t = Transform();
    x0 = t.localPosition.x;
    y0 = t.localPosition.y;
    if (!positionOnly) {
        sx0 = t.localScale.x;
        sy0 = t.localScale.y;
        r0 = t.localRotation;
        a0 = AlphaCarrier::RestAlpha(GetNode());
    }
    mCapturedSize = t.Size();
}

void UIAnimationInitState::RestorePose() {
    engine::RectTransform& t = Transform();
    t.localPosition = {x0, y0};
    t.localScale = {sx0, sy0};
    t.localRotation = r0;
    AlphaCarrier::RestoreRestAlpha(GetNode(), a0);
}

bool UIAnimationInitState::SizeChanged() const {
    return Transform().Size() != mCapturedSize;
}

void UIAnimationInitState::BeginAnimating(const UIAnimation& anim) {
    animating = true;
    mAnimatedBy = &anim;
}

void UIAnimationInitState::Abandon(const UIAnimation& anim) {
    // With A begun and then B on the same node, A's call returns here and B's marks stay.
    if (mAnimatedBy != &anim) return;
    animating = false;
    isClickAnimation = false;
    mAnimatedBy = nullptr;
}

}  // namespace rebound
