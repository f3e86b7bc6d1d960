/*
 * Turns a list of target points into timed pointer events, moving through the phases Wait, Drag,
 * Hold and Released and back to Wait. Update runs one phase per call, and Press leads from Wait to
 * Drag. The times are read from the game clock, and mNext counts the shots already released, so it
 * also picks the next one.
 */
#include "app/commands/PlaySheetScript.h"

#include <algorithm>

#include "board/BoardScene.h"
#include "board/BrickGame.h"
#include "board/harness/BoardSimulation.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace rebound {

PlaySheetScript& PlaySheetScript::Attach(BoardSimulation& sim, std::vector<engine::Vec2> shots,
                                         std::optional<engine::Vec2> aim) {
    auto& script = sim.Canvas().AddComponent<PlaySheetScript>();
    script.mSim = &sim;
    script.mShots = std::move(shots);
    script.mAim = aim;
    return script;
}

void PlaySheetScript::Update() {
    const BrickGame& game = mSim->Game();
    const double now = engine::Time::GameTime();
    engine::InputQueue& input = mSim->Loop().Input();
    switch (mPhase) {
        case Phase::Wait: {
            const bool more = mNext < mShots.size() || mAim;
            if (!more || game.mGameState != GameState::Aiming) {
                mReadyAt = -1.0;
                return;
            }
            // A negative mReadyAt means that no press is timed yet. If the board is ready again at
            // 6.0 s, the next press is due at 6.25 s.
            if (mReadyAt < 0.0)
                mReadyAt = mNext == 0 ? std::max(now, FIRST_PRESS_SECONDS) : now + SETTLE_SECONDS;
            // The small tolerance lets a frame time that rounding left just short of the mark
            // count as reached.
            if (now + 1e-9 < mReadyAt) return;
            mHeld = mNext >= mShots.size();
            Press(mHeld ? *mAim : mShots[mNext], now);
            return;
        }
        case Phase::Drag: {
            const float f = static_cast<float>(std::min((now - mPressedAt) / DRAG_SECONDS, 1.0));
            input.PushPointerDrag(ToCanvas(mFrom + (mTarget - mFrom) * f));
            if (f >= 1.0f) mPhase = Phase::Hold;
            return;
        }
        case Phase::Hold:
            // A held aim stays in this phase for good, so its release is never queued.
            if (mHeld || now + 1e-9 < mPressedAt + DRAG_SECONDS + HOLD_SECONDS) return;
            input.PushPointerUp(ToCanvas(mTarget));
            ++mNext;
            mPhase = Phase::Released;
            return;
        case Phase::Released:
            // The release reaches the board with the next frame's input; only then is the state its answer.
            mReadyAt = -1.0;
            mPhase = Phase::Wait;
            return;
    }
}

void PlaySheetScript::Press(engine::Vec2 target, double now) {
    const BrickGame& game = mSim->Game();
    const engine::Vec2 launch{game.mEmissionX, game.m_BallRadius};
    // The drag starts straight above the launch point, as far away as the target, so the line swings in.
    const float reach = std::min((target - launch).Length(), static_cast<float>(game.m_Height) - launch.y);
    // With launch height 20, board height 1000 and a target 1500 away, reach is 980 and the press
    // lands on the top edge, y 1000. The lower bound of one radius keeps the press off the launch
    // point.
    mFrom = launch + engine::Vec2{0.0f, std::max(reach, game.m_BallRadius)};
    mTarget = target;
    mPressedAt = now;
    mSim->Loop().Input().PushPointerDown(ToCanvas(mFrom));
    mPhase = Phase::Drag;
}

engine::Vec2 PlaySheetScript::ToCanvas(engine::Vec2 board) const {
    return mSim->Board().BoardNode().Transform().LocalToWorld(board);
}

}  // namespace rebound
