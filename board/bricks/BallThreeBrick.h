#pragma once

#include "board/bricks/SpecialBrick.h"

namespace rebound {

/// A numbered brick that splits into three balls when it breaks.
class BallThreeBrick : public SpecialBrick {
public:
    /// Remembers the ball, then counts like a plain brick.
    bool Hit(Ball& ball, const engine::Collision2D& collision) override;
    /// Casts with [the last ball that hit it, this, hit by a skill].
    void CheckClearSkill(AffectList& affectList) override;
    void ResetData() override;

    /// Row, column and revive clears mark the brick before reducing it.
    void SetHitBySkill(bool hitBySkill) { mHitBySkill = hitBySkill; }
    bool IsHitBySkill() const { return mHitBySkill; }
    Ball* LastBall() const { return mLastBall; }

private:
    Ball* mLastBall = nullptr;
    bool mHitBySkill = false;
};

}  // namespace rebound
