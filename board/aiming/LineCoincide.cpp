#include "board/AimingLine.h"
#include "board/BrickGameBase.h"

namespace rebound {

void BrickGameBase::CheckLineCoincide() {
    // Only a guide on show that has come to rest can be matched: until then its record is not its own.
    if (!m_AimingLine || !m_GuideLine || !m_GuideLine->IsShown()) return;
    if (m_GuideLine->IsGuideWaiting() || m_GuideLine->IsGuideMoving()) return;
    const bool match = AimingLine::IsLineCoinCide(m_GuideLine->FirstHitPos(), m_AimingLine->FirstHitPos());
    m_GuideLine->PlayAimBallEffect(match ? 1 : 0);
}

}  // namespace rebound
