/*
 * Turns the time past the delay into a fraction from 0 to 1 each frame, places the node by its
 * cube and finishes once at 1.
 */
#include "screens/game/TagGiftFlight.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace rebound {

void TagGiftFlight::Update() {
    if (mArrived) return;
    mElapsed += engine::Time::DeltaTime();
    // With delay 1 and duration 2, an elapsed time of 2 gives 0.5, an eighth of the way. A
    // duration of zero or less arrives at once, whatever the delay.
    const float t = duration > 0.0f ? std::clamp((mElapsed - delay) / duration, 0.0f, 1.0f) : 1.0f;
    // Cubic ease-in.
    const float eased = t * t * t;
    Transform().SetWorldPosition(from + (to - from) * eased);
    if (t < 1.0f) return;
    // Set before the callback, so that a later Update cannot run it a second time.
    mArrived = true;
    if (onArrival) onArrival();
    GetNode().Destroy();
}

}  // namespace rebound
