#include "engine/core/Component.h"

#include "engine/core/Node.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

Component::~Component() { RoutineScheduler::Instance().StopAll(this); }

void Component::Update() { mSkipsUpdate = true; }
void Component::FixedUpdate() { mSkipsFixedUpdate = true; }

RectTransform& Component::Transform() const { return mNode->Transform(); }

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

bool Component::IsActiveAndEnabled() const { return mEnabled && mNode && mNode->ActiveInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) {
    return RoutineScheduler::Instance().Start(this, std::move(routine));
}

void Component::StopAllRoutines() { RoutineScheduler::Instance().StopAll(this); }

}  // namespace engine
