/*
 * Casts the brick's skill when a board ball enters its trigger, handing over ball and brick in a
 * scratch list, and resets the number by brick type.
 */
#include "board/bricks/SpecialBrick.h"

#include "board/Ball.h"
#include "board/bricks/ScratchAffectList.h"
#include "engine/core/Node.h"

namespace rebound {

bool SpecialBrick::IsBoardBall(const Ball& ball) {
    return ball.GetNode().Name().starts_with("Ball-");
}

void SpecialBrick::CastPassSkill(Ball& ball) {
    if (!m_Skill || !m_BrickGame) return;
    ScratchAffectList scratch;
    AffectList& list = scratch.List();
    list.emplace_back(&ball);
    list.emplace_back(static_cast<Brick*>(this));
    m_Skill->CastSkill(*m_BrickGame, list);
}

void SpecialBrick::Trigger(Ball& ball, engine::Collider2D&) {
    if (!IsBoardBall(ball)) return;
    CastPassSkill(ball);
}

void SpecialBrick::ResetData() {
    Brick::ResetData();
    // The default for types other than the two bombs, which get 0 and the broken effect below.
    m_Number = -1;
    m_NeedPlayBrokenEffect = false;
    if (m_Type == BrickType::HorizontalBomb || m_Type == BrickType::VerticalBomb) {
        m_Number = 0;
        m_NeedPlayBrokenEffect = true;
    }
}

}  // namespace rebound
