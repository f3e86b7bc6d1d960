#include "board/effects/EffectCounterClock.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace rebound {

// Both counters stop growing past 16, so twice that covers them even across a counter reset.
EffectCounterClock::EffectCounterClock() {
    mEntries.reserve(64);
}

void EffectCounterClock::Hold(int& counter, float seconds) {
    ++counter;
    mEntries.push_back({&counter, engine::Time::GameTime() + seconds});
}

void EffectCounterClock::Update() {
    const double now = engine::Time::GameTime();
    std::erase_if(mEntries, [now](const Entry& e) {
        if (now < e.releaseAt) return false;
        *e.counter = std::max(0, *e.counter - 1);
        return true;
    });
}

}  // namespace rebound
