#include "engine/core/Component.h"

#include "engine/core/Node.h"

namespace engine {

Component::~Component() = default;

void Component::Update() {
    mSkipsUpdate = true;
}
void Component::FixedUpdate() {
    mSkipsFixedUpdate = true;
}

void Component::SleepUpdate() {
    mSkipsUpdate = true;
    // Before its first walk it stays counted, so that the walk still reaches it to run Start.
    if (mNode && mStarted) mNode->StopWalkingUpdate(*this);
}

void Component::WakeUpdate() {
    mSkipsUpdate = false;
    if (mNode) mNode->WalkUpdate(*this);
}

RectTransform& Component::Transform() const {
    return mNode->Transform();
}

void Component::SetEnabled(bool enabled) {
    if (mEnabled == enabled) return;
    mEnabled = enabled;
    if (!mNode || !mNode->ActiveInHierarchy()) return;
    if (enabled) {
        Node::Wake(*this);
        Node::Enable(*this);
    } else {
        Node::Disable(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return mEnabled && mNode && mNode->ActiveInHierarchy();
}

}  // namespace engine
