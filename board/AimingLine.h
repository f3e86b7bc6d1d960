#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace engine {
class Node;
}

namespace rebound {

class BrickGameBase;

/// The player's aim: a straight line from the launch point toward the pointer, kept above the flattest
/// allowed direction. The node it sits on is the line's frame (the board's frame).
class AimingLine : public engine::Component {
public:
    static constexpr float LINE_WIDTH = 6.0f;
    /// Long enough to cross the board from any launch point.
    static constexpr float LINE_LENGTH = 2000.0f;
    /// The target of an aim given by direction alone.
    static constexpr float DEFAULT_TARGET_DISTANCE = 360.0f;

    BrickGameBase* brickGame = nullptr;
    bool m_Vip = false;

    void Reset(engine::Node* canvas, float ballRadius, float dirLimitX, float dirLimitY, bool isVip,
               bool isGuideAimingLine);
    void OnPointerDown(engine::Vec2 position, float emissionX);
    void OnDrag(engine::Vec2 position, float emissionX);
    /// True when the aim may be fired; the line hides either way.
    bool OnPointerUp();
    void SetAimingPosition(engine::Vec2 position);
    void SetAimingDirection(engine::Vec2 direction);
    void Hide();
    void SetVip(bool vip) { m_Vip = vip; }

    bool IsValidAiming() const { return mValidAiming; }
    bool IsGuideAimingLine() const { return mIsGuideAimingLine; }
    /// Where the shot is aimed: the pointer, turned up to the flattest allowed direction when needed.
    engine::Vec2 shootTarget() const { return mShootTarget; }
    engine::Vec2 DirectionLeft() const { return mDirectionLeft; }
    engine::Vec2 DirectionRight() const { return mDirectionRight; }

private:
    engine::Node& Line();

    engine::Node* mCanvas = nullptr;
    engine::Node* mLine = nullptr;
    float m_BallRadius = 15.0f;
    float mEmissionX = 0.0f;
    bool mValidAiming = false;
    bool mIsGuideAimingLine = false;
    engine::Vec2 mDirectionLeft{-1.0f, 0.0f};
    engine::Vec2 mDirectionRight{1.0f, 0.0f};
    engine::Vec2 mAimDirection{0.0f, 1.0f};
    engine::Vec2 mShootTarget;
};

}  // namespace rebound
