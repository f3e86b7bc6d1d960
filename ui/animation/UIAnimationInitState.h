#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace rebound {

class UIAnimation;

/// The rest pose of an animated node, which every key-frame value is relative to. Put on the node at its
/// first animation and kept; captured again (position only) when `dirty`, which an animation ending without
/// "restore_on_end" sets, or when the node's rectangle changes size.
class UIAnimationInitState : public engine::Component {
public:
    float x0 = 0.0f;
    float y0 = 0.0f;
    float sx0 = 1.0f;
    float sy0 = 1.0f;
    /// Degrees about the view axis.
    float r0 = 0.0f;
    float a0 = 1.0f;
    /// A key-frame animation runs on the node.
    bool animating = false;
    /// The running animation is a button's press animation.
    bool isClickAnimation = false;
    bool dirty = false;

    /// Captures the node's local position, and unless positionOnly also its scale, rotation and rest alpha.
    void Init(bool positionOnly);
    /// Puts the node back in its rest pose: position, scale, rotation and alpha.
    void RestorePose();
    /// True when the node's rectangle has another size than at the last capture.
    bool SizeChanged() const;

    /// Marks the node as animated by anim.
    void BeginAnimating(const UIAnimation& anim);
    /// Clears the marks only when anim was the last to set them: an animation dropped unfinished must not
    /// release a node that a later one animates.
    void Abandon(const UIAnimation& anim);

private:
    engine::Vec2 mCapturedSize;
    const UIAnimation* mAnimatedBy = nullptr;
};

}  // namespace rebound
