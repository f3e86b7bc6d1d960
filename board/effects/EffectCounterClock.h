#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace rebound {

/// Takes back, after a while, what bricks count on the board's counters of running hit animations and
/// break effects. It lives on the board's object (added by the first brick that needs it) so that the
/// count drops on time even when the brick that raised it is hidden at once; and it keeps its own fixed
/// table instead of a routine per hit, so a hundred-ball shot allocates nothing.
class EffectCounterClock : public engine::Component {
public:
    EffectCounterClock();

    /// Adds 1 to counter now and takes it back (not below 0) after seconds of game time.
    void Hold(int& counter, float seconds);
    /// Holds still waiting to be taken back.
    std::size_t Pending() const { return mEntries.size(); }

    void Update() override;

private:
    struct Entry {
        int* counter;
        double releaseAt;
    };
    std::vector<Entry> mEntries;
};

}  // namespace rebound
