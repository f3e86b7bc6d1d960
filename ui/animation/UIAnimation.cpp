#include "ui/animation/UIAnimation.h"

#include "engine/core/Node.h"

namespace rebound {

bool UIAnimation::Animate(float) {
    return true;
}

bool UIAnimation::IsTargetEnabled() const {
    return Target() != nullptr;
}

void UIAnimation::Begin() {
    // A copy, so that a listener may replace itself while it runs.
    if (Listener listener = startListener) listener(*this);
}

void UIAnimation::SetTarget(engine::Node* node) {
    mTarget = engine::NodeHandle(node);
    name = node ? node->Name() : std::string();
}

}  // namespace rebound
