#include "board/bricks/BombBrick.h"

#include "board/effects/EffectPaths.h"

namespace rebound {

void BombBrick::LoadBrokenEffect() {
    // One explosion serves every kind of break.
    if (!mBombBrokenEffect) mBombBrokenEffect = CreateEffect(EffectPaths::BOMB);
    mBrokenEffect = mBombBrokenEffect;
}

void BombBrick::ResetData() {
    SpecialBrick::ResetData();
    m_Number = 99;
    m_NeedPlayBrokenEffect = true;
}

}  // namespace rebound
