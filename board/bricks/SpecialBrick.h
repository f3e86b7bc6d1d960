#pragma once

#include "board/Brick.h"

namespace rebound {

/// A brick with a skill that balls may pass through: rays, bomb rows and the specialised kinds below.
class SpecialBrick : public Brick {
public:
    /// A ball entered the trigger collider: the board's own balls cast the skill, whatever its trigger.
    virtual void Trigger(Ball& ball, engine::Collider2D& collider);
    void ResetData() override;

protected:
    /// Whether ball is one of the board's balls (their objects are named "Ball-…").
    static bool IsBoardBall(const Ball& ball);
    /// Casts the skill with [ball, this]; nothing without a skill.
    void CastPassSkill(Ball& ball);
};

}  // namespace rebound
