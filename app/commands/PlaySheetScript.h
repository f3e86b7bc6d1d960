#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace rebound {

class BoardSimulation;

/// Plays shots through the pointer, as a player would: each time the board waits for an aim, a press
/// straight above the launch point, a drag to the target and, after a moment's hold, the release. An aim
/// point after the shots is pressed and dragged to in the same way and then held, so the aiming line stays
/// on show. Targets are board positions.
///
/// With the default timing the first press comes 0.25 s into the game, the drag reaches its target at
/// 0.75 s and the release follows at 1.0 s (events reach the board one frame after they are queued).
class PlaySheetScript : public engine::Component {
public:
    static constexpr double FIRST_PRESS_SECONDS = 0.25;
    /// The pause between the end of a round and the next press.
    static constexpr double SETTLE_SECONDS = 0.25;
    static constexpr double DRAG_SECONDS = 0.5;
    static constexpr double HOLD_SECONDS = 0.25;

    /// Puts the script on the simulation's canvas.
    static PlaySheetScript& Attach(BoardSimulation& sim, std::vector<engine::Vec2> shots,
                                   std::optional<engine::Vec2> aim);

    void Update() override;
    /// Every shot is released (a held aim may still be on).
    bool ShotsDone() const { return mNext >= mShots.size(); }

private:
    enum class Phase { Wait, Drag, Hold, Released };

    void Press(engine::Vec2 target, double now);
    engine::Vec2 ToCanvas(engine::Vec2 board) const;

    BoardSimulation* mSim = nullptr;
    std::vector<engine::Vec2> mShots;
    std::optional<engine::Vec2> mAim;
    std::size_t mNext = 0;
    Phase mPhase = Phase::Wait;
    bool mHeld = false;
    double mReadyAt = -1.0;
    double mPressedAt = 0.0;
    engine::Vec2 mFrom;
    engine::Vec2 mTarget;
};

}  // namespace rebound
