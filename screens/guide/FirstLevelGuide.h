#pragma once

#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/NodeHandle.h"
#include "screens/guide/GuideMaskController.h"

namespace engine {
class Node;
}

namespace rebound {

/// The first-level guide: a new player's first taps, led to level 1 on the level select and then to the
/// start button of its preview. Each screen that shows it keeps one of these for its own mask.
class FirstLevelGuide {
public:
    /// True while the guide is still to be shown; the first shot of level 1 clears it for good.
    static constexpr std::string_view FLAG = "guide_id_1";

    /// Stores the flag when it is missing: on exactly for a player who has passed no level yet, so that a
    /// player with progress from before the guide existed never sees it.
    static void CreateFlag(int passedLevels);
    static bool IsOn();

    /// With the flag on and no mask yet, lays a mask of that colour over layer with its hole on target
    /// (once target exists), a tap on the hole acting as a tap on target's button; a mask already laid
    /// follows target. With the flag off, hides and forgets the mask.
    void Step(engine::Node& layer, engine::Node* target,
              engine::Color color = GuideMaskController::MASK_COLOR);

private:
    /// The mask while it is laid, else none.
    GuideMaskController* Mask() const;

    engine::NodeHandle mTarget;
    engine::NodeHandle mMaskNode;
    GuideMaskController* mMask = nullptr;
};

}  // namespace rebound
