#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace rebound {

/// The finger of the aim guide: a fingertip that rides along the guide line, where a player's finger would
/// drag, with a ring that keeps pressing out from it while it plays.
class GuideFinger : public engine::Component {
public:
    /// Seconds of one press of the ring.
    static constexpr float PRESS_SECONDS = 0.8f;
    /// How far from the launch point the fingertip rides.
    static constexpr float REACH = 420.0f;

    /// Builds the finger under parent (the guide mask) and returns it.
    static GuideFinger& Build(engine::Node& parent);

    /// Starts the press loop from its beginning.
    void Play();
    /// Puts the fingertip on the way from the launch point toward the aim point.
    void Follow(engine::Vec2 launchPoint, engine::Vec2 aimPoint);
    void Update() override;

private:
    engine::Node* mBody = nullptr;
    engine::Node* mRing = nullptr;
    engine::Image* mRingImage = nullptr;
    float mTime = 0.0f;
};

}  // namespace rebound
