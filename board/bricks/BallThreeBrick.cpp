/*
 * Hit keeps the latest ball so that CheckClearSkill can pass it to the skill cast when the brick
 * clears; ResetData forgets it.
 */
#include "board/bricks/BallThreeBrick.h"

#include "board/Ball.h"
#include "board/bricks/ScratchAffectList.h"

namespace rebound {

bool BallThreeBrick::Hit(Ball& ball, const engine::Collision2D& collision) {
    mLastBall = &ball;
    return SpecialBrick::Hit(ball, collision);
}

void BallThreeBrick::CheckClearSkill(AffectList&) {
    ScratchAffectList scratch;
    AffectList& list = scratch.List();
    if (mLastBall) {
        list.emplace_back(mLastBall);
    } else {
        // An empty entry holds the ball's place, so the brick stays at index 1 and the flag at
        // index 2.
        list.emplace_back();
    }
    list.emplace_back(static_cast<Brick*>(this));
    list.emplace_back(mHitBySkill);
    CastIfTriggered(SkillTriggerType::BrickClear, list);
}

void BallThreeBrick::ResetData() {
    SpecialBrick::ResetData();
    mHitBySkill = false;
    mLastBall = nullptr;
    m_Number = 0;
    m_NeedPlayBrokenEffect = true;
}

}  // namespace rebound
