// The guide-line half of the aiming line: starting a level's guide, its per-frame sweep and hiding it.
#include <string>

#include "board/AimingLine.h"
#include "board/BoardLevels.h"
#include "board/BrickGameBase.h"
#include "board/aiming/GuideFinger.h"
#include "board/aiming/GuideLevels.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "services/GameData.h"

namespace rebound {
namespace {

// The sweep eases in and out, as a hand would move.
float Ease(float t) {
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

void AimingLine::StartGuideLine(int level, float emissionX, bool needMove) {
    PlayAimBallEffect(-1);
    guideLineFirstHit = true;
    startMove = false;
    startGuide = false;
    currentLevel = level;
    const std::optional<BoardLevelRow> row = BoardLevels::Find(level);
    mEndType = row ? GuideLevels::GetGuideLinePosIndex(row->name) : -1;
    const std::optional<float> endX = mEndType >= 0 ? GuideLevels::EndX(mEndType) : std::nullopt;
    if (!endX || static_cast<std::size_t>(mEndType) >= end.size() || !m_GuidePoint) {
        engine::Log::Warning("AimingLine level {} has no guide end point; no guide line", level);
        Hide();
        return;
    }
    end[static_cast<std::size_t>(mEndType)]->Transform().localPosition.x = *endX;
    m_GuidePoint->Transform().localPosition = {};
    mValidAiming = true;
    mEmissionX = emissionX;
    LineRoot().SetActive(true);
    ShowGuideMask(false);
    ShowContainer(false);
    if (needMove) {
        mGuideFlagKey = "guide_id_" + std::to_string(level);
        startGuide = true;
        WakeUpdate();
        return;
    }
    ShowContainer(true);
    guideLineFirstHit = false;
    m_GuidePoint->Transform().localPosition = {
        end[static_cast<std::size_t>(mEndType)]->Transform().localPosition.x, 0.0f};
    SetAimingPosition(GuidePointInLine(), false, true);
}

void AimingLine::Hide() {
    startMove = false;
    // A guide still waiting for its screen must not show up after the shot that hid it.
    startGuide = false;
    ShowGuideMask(false);
    LineRoot().SetActive(false);
}

void AimingLine::Update() {
    // Only a guide's sweep runs per frame; the player's line follows the pointer. Until StartGuideLine asks
    // for a sweep again the line leaves the frame's walk.
    if (!mIsGuideAimingLine || (!startGuide && !startMove)) {
        SleepUpdate();
        return;
    }
    GuideStep();
}

void AimingLine::GuideStep() {
    bool starting = false;
    if (startGuide) {
        const bool current = !brickGame || brickGame->IsCurrentLayer();
        if (!current && !startMove) return;
        if (current) {
            ShowContainer(true);
            ShowGuideMask(GameData::GetInstance().GetBool(mGuideFlagKey, true));
            mGuideFromX = m_GuidePoint->Transform().localPosition.x;
            mGuideMoveTime = 0.0f;
            mGuideRecordCleared = false;
            startGuide = false;
            startMove = true;
            starting = true;
        }
    }
    if (!startMove) return;
    if (!starting) mGuideMoveTime += engine::Time::DeltaTime();
    const float t = std::min(mGuideMoveTime / GUIDE_MOVE_SECONDS, 1.0f);
    const float toX = end[static_cast<std::size_t>(mEndType)]->Transform().localPosition.x;
    m_GuidePoint->Transform().localPosition.x = mGuideFromX + (toX - mGuideFromX) * Ease(t);
    if (t >= 1.0f && !mGuideRecordCleared) {
        // From here the next bounce recorded is the guide's and ends the sweep.
        mGuideRecordCleared = true;
        guideLineFirstHit = false;
    }
    const engine::Vec2 aim = GuidePointInLine();
    if (m_Finger) m_Finger->Follow({mEmissionX, m_BallRadius}, aim);
    SetAimingPosition(aim, false, true);
}

engine::Vec2 AimingLine::GuidePointInLine() const {
    return GetNode().Transform().WorldToLocal(m_GuidePoint->Transform().WorldPosition());
}

void AimingLine::ShowGuideMask(bool show) {
    if (!m_GuideMask) return;
    const bool was = m_GuideMask->ActiveSelf();
    m_GuideMask->SetActive(show);
    if (show && !was && m_Finger) m_Finger->Play();
}

}  // namespace rebound
