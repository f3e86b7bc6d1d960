#include "board/bricks/BombBrick.h"

#include "board/effects/EffectPaths.h"

namespace rebound {

void BombBrick::LoadBrokenEffect() {
    // One explosion serves every kind of break.
    mBrokenEffectPath = EffectPaths::BOMB;
    mBombBrokenEffectPath = EffectPaths::BOMB;
}

void BombBrick::ResetData() {
    SpecialBrick::ResetData();
    m_Number = 99;
    m_NeedPlayBrokenEffect = true;
}

}  // namespace rebound
