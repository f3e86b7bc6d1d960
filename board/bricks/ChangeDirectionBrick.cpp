#include "board/bricks/ChangeDirectionBrick.h"

#include <string>

#include "engine/core/Node.h"

namespace rebound {

engine::Node* ChangeDirectionBrick::Emitter() {
    FindParts();
    return mSquare ? mSquare->FindDirectChild(std::string(EMITTER)) : nullptr;
}

void ChangeDirectionBrick::ResetData() {
    SpecialBrick::ResetData();
    if (engine::Node* emitter = Emitter()) emitter->SetActive(false);
}

void ChangeDirectionBrick::SetShapeRotation(float angle) {
    engine::Node* emitter = Emitter();
    if (!emitter) return;
    // The flat board turns in its own plane, so the emitter's heading is a rotation about the view axis.
    emitter->Transform().localRotation = angle;
    emitter->SetActive(true);
}

}  // namespace rebound
