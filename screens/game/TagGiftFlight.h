#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace rebound {

/// Moves its node from one canvas point to another after a delay, easing in (slow start, fast arrival),
/// then runs onArrival and destroys the node.
class TagGiftFlight : public engine::Component {
public:
    engine::Vec2 from;
    engine::Vec2 to;
    float delay = 0.0f;
    float duration = 1.0f;
    std::function<void()> onArrival;

    void Update() override;

private:
    float mElapsed = 0.0f;
    bool mArrived = false;
};

}  // namespace rebound
