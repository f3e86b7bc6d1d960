#pragma once

#include "engine/core/Component.h"

namespace engine {
class Node;
}

namespace rebound {

/// The earthquake's shake: while its node is shown, the bodies ("square") of the bricks under target
/// tremble, dying down over the duration; then the node hides itself and the bodies are back at rest.
/// Only the bodies move, never the bricks' own objects: their colliders follow those, and a collider
/// jumping about would push into flying balls. The bodies are put back by the shake's own end (not when it
/// is disabled, which also happens while the tree is torn down) and by a brick's RecycleReset.
class ShakeEffect : public engine::Component {
public:
    float duration = 3.0f;
    /// Largest offset, in board units, at the start.
    float amplitude = 8.0f;
    /// The brick container.
    engine::Node* target = nullptr;

    /// Starts again from full strength.
    void Restart();

    void OnEnable() override;
    void Update() override;

private:
    void Offset(float x, float y);

    double mStartedAt = 0.0;
};

}  // namespace rebound
