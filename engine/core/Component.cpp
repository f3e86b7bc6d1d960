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
