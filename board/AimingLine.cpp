#include "board/AimingLine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Node.h"
#include "engine/render/Image.h"

namespace rebound {

void AimingLine::Reset(engine::Node* canvas, float ballRadius, float dirLimitX, float dirLimitY, bool isVip,
                       bool isGuideAimingLine) {
    mCanvas = canvas;
    m_BallRadius = ballRadius;
    mDirectionLeft = engine::Vec2{-dirLimitX, dirLimitY}.Normalized();
    mDirectionRight = engine::Vec2{dirLimitX, dirLimitY}.Normalized();
    Hide();
    m_Vip = isVip;
    mIsGuideAimingLine = isGuideAimingLine;
}

void AimingLine::OnPointerDown(engine::Vec2 position, float emissionX) {
    mValidAiming = true;
    mEmissionX = emissionX;
    SetAimingPosition(position);
}

void AimingLine::OnDrag(engine::Vec2 position, float emissionX) {
    mEmissionX = emissionX;
    SetAimingPosition(position);
}

bool AimingLine::OnPointerUp() {
    Hide();
    return mValidAiming;
}

void AimingLine::SetAimingPosition(engine::Vec2 position) {
    // A press below the launch line cannot be meant as an aim; it stays void until the next press.
    if (position.y < 0.0f) mValidAiming = false;
    position.y = std::max(position.y, m_BallRadius);
    const engine::Vec2 start{mEmissionX, m_BallRadius};
    const engine::Vec2 offset = position - start;
    engine::Vec2 direction = offset.Normalized();
    if (direction == engine::Vec2{}) direction = {0.0f, 1.0f};
    SetAimingDirection(direction);
    if (mValidAiming) mShootTarget = start + mAimDirection * std::max(offset.Length(), 1.0f);
}

void AimingLine::SetAimingDirection(engine::Vec2 direction) {
    engine::Node& line = Line();
    line.SetActive(mValidAiming);
    if (!mValidAiming) return;
    if (engine::Vec2::Cross(direction, mDirectionRight) > 0.0f) {
        direction = mDirectionRight;
    } else if (engine::Vec2::Cross(direction, mDirectionLeft) < 0.0f) {
        direction = mDirectionLeft;
    }
    mAimDirection = direction;
    const engine::Vec2 start{mEmissionX, m_BallRadius};
    mShootTarget = start + direction * DEFAULT_TARGET_DISTANCE;
    line.Transform().localPosition = start;
    line.Transform().SetSize({LINE_LENGTH, LINE_WIDTH});
    line.Transform().localRotation =
        std::atan2(direction.y, direction.x) * 180.0f / std::numbers::pi_v<float>;
}

void AimingLine::Hide() {
    if (mLine) mLine->SetActive(false);
}

engine::Node& AimingLine::Line() {
    if (!mLine) {
        mLine = &GetNode().CreateChild("line");
        mLine->Transform().pivot = {0.0f, 0.5f};
        mLine->Transform().anchorMin = mLine->Transform().anchorMax = {0.0f, 0.0f};
        mLine->AddComponent<engine::Image>(engine::Color{255, 255, 255, 160});
    }
    return *mLine;
}

}  // namespace rebound
