#pragma once

#include <string>
#include <vector>

#include "board/aiming/BounceBall.h"
#include "board/aiming/GuideAimBall.h"
#include "board/pools/ComponentPool.h"
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace engine {
class Node;
class Template;
}  // namespace engine

namespace rebound {

class BrickGameBase;
class GuideFinger;
enum class AimLineStyle;

/// The dotted preview of a shot. A circle of the ball's radius is cast through the physics scene from the
/// launch point and bounced with the board's normal correction, so the dots follow the path the balls will
/// take; a ball image marks every bounce and six dots trail off where the line stops. A second instance
/// draws the guide line of the first levels, which lights up when the player's first bounce meets its own.
///
/// Positions are in the line's local space, which is the board's (origin at the lower-left corner of the
/// brick area).
class AimingLine : public engine::Component {
public:
    static constexpr int LayerMaskBounds = 2048;
    static constexpr int LayerMaskBricks = 4096;
    /// Dots of the tail that ends the line.
    static constexpr int TAIL_DOTS = 6;
    /// The two first bounces match when both coordinates differ by less than this.
    static constexpr float COINCIDE_DISTANCE = 7.0f;
    /// How long the guide point takes to sweep to its end point.
    static constexpr float GUIDE_MOVE_SECONDS = 1.5f;

    // ---- configuration ----
    float m_AimingBallSpace = 60.0f;
    int m_MaxBoundsHitCount = 2;
    /// 0 makes the cast ignore bricks.
    int m_MaxBricksHitCount = 3;
    int m_MaxTotalHitCount = 5;
    /// Gold aiming: the line follows up to m_MaxTotalHitCount contacts instead of one.
    bool m_Vip = false;

    // ---- scene parts (set by Build) ----
    BrickGameBase* brickGame = nullptr;
    engine::Node* m_AimingBallContainer = nullptr;
    engine::Node* m_CollisionBallContainer = nullptr;
    const engine::Template* m_AimingBallTemplate = nullptr;
    const engine::Template* m_CollisionBallTemplate = nullptr;
    /// The point the guide line aims at; it slides along the top of the board.
    engine::Node* m_GuidePoint = nullptr;
    /// The guide end points, one per guided layout, under the guide point's parent.
    std::vector<engine::Node*> end;
    engine::Node* m_GuideMask = nullptr;
    GuideFinger* m_Finger = nullptr;

    /// Builds a line and its scene parts on a new child of parent (a frame of the board's size whose local
    /// space is the board's), in the look of style.
    static AimingLine& Build(engine::Node& parent, const char* name, engine::Vec2 boardSize,
                             AimLineStyle style);

    // ---- aiming ----
    void Reset(engine::Node* canvas, float ballRadius, float dirLimitX, float dirLimitY, bool isVip,
               bool isGuideAimingLine);
    /// A press at a point of the line's space: a new aim, valid unless the point lies below the line.
    void OnPointerDown(engine::Vec2 position, float emissionX);
    void OnDrag(engine::Vec2 position, float emissionX);
    /// True when the aim may be fired; a valid aim hides the line.
    bool OnPointerUp();
    /// Aims at a point; fromTouch says it is a canvas point still to be taken into the line's space. A
    /// firstHit of false records the aim's first bounce anew.
    void SetAimingPosition(engine::Vec2 position, bool fromTouch, bool firstHit);
    void SetAimingDirection(engine::Vec2 direction, bool firstHit);
    /// One segment from start along dir: lays its markers, moves start to its end and sets outDir to the
    /// direction after the bounce. False when the line ends here (after its six-dot tail).
    bool Hit(engine::Vec2& start, engine::Vec2 dir, float ballRadius, engine::Vec2& shootTarget,
             engine::Vec2& outDir, int& boundsHitCount, int& bricksHitCount);
    void SetVip(bool vip) { m_Vip = vip; }
    /// For the slider control, which aims by direction alone.
    void SetValidAiming(bool valid) { mValidAiming = valid; }
    void SetEmissionX(float emissionX) { mEmissionX = emissionX; }

    // ---- guide line ----
    /// Starts the guide of a level at a launch x; needMove sweeps the guide point in first (level 1).
    void StartGuideLine(int level, float emissionX, bool needMove);
    /// Stops the guide's motion and hides its mask and the line.
    void Hide();
    /// Shows or hides the markers, leaving the line's state alone.
    void ShowContainer(bool state);
    /// Lights the guide's markers (1), dims them (0) or resets them (-1); repeating the last type does
    /// nothing.
    void PlayAimBallEffect(int type);
    static bool IsLineCoinCide(engine::Vec2 pos1, engine::Vec2 pos2);
    void Update() override;

    // ---- what the line shows ----
    bool IsValidAiming() const { return mValidAiming; }
    bool IsGuideAimingLine() const { return mIsGuideAimingLine; }
    /// Whether the line is shown.
    bool IsShown() const;
    /// Where the shot is aimed: the end of the line's first segment.
    engine::Vec2 shootTarget() const { return mShootTarget; }
    engine::Vec2 DirectionLeft() const { return mDirectionLeft; }
    engine::Vec2 DirectionRight() const { return mDirectionRight; }
    /// The first bounce point of the current aim (player's line) or of the guide.
    engine::Vec2 FirstHitPos() const {
        return mIsGuideAimingLine ? guideLineFirstHitPos : aimLineFirstHitPos;
    }
    bool HasFirstHit() const { return mIsGuideAimingLine ? guideLineFirstHit : aimLineFirstHit; }
    struct LaidMarker {
        engine::Node* node;
        bool bounceBall;
    };
    /// The markers laid now, in order along the line, for tests and tools.
    const std::vector<LaidMarker>& Markers() const { return mMarkers; }
    /// The guide's markers that light up.
    const std::vector<GuideAimBall*>& GuideAimBalls() const { return guideAimBalls; }
    int EndType() const { return mEndType; }
    bool IsGuideMoving() const { return startMove; }
    bool IsGuideWaiting() const { return startGuide; }

private:
    void RecycleMarkers();
    void PlaceMarker(engine::Vec2 position, bool bounceBall, float fade);
    void OnFirstBounce(engine::Vec2 position);
    /// The skin object of the ball waiting at the launch point, if there is one.
    const engine::Node* BallSkin();
    engine::Vec2 GuidePointInLine() const;
    void GuideStep();
    void ShowGuideMask(bool show);
    engine::Node& LineRoot() const;

    engine::Node* mCanvas = nullptr;
    engine::Node* mLineRoot = nullptr;
    float m_BallRadius = 15.0f;
    float mEmissionX = 0.0f;
    bool mValidAiming = false;
    bool mIsGuideAimingLine = false;
    engine::Vec2 mDirectionLeft{-1.0f, 0.0f};
    engine::Vec2 mDirectionRight{1.0f, 0.0f};
    engine::Vec2 mShootTarget;
    bool mShootTargetSet = false;

    bool aimLineFirstHit = false;
    engine::Vec2 aimLineFirstHitPos;
    bool guideLineFirstHit = false;
    engine::Vec2 guideLineFirstHitPos;
    bool startGuide = false;
    bool startMove = false;
    int currentLevel = 0;
    int mEndType = -1;
    std::string mGuideFlagKey;
    float mGuideMoveTime = 0.0f;
    float mGuideFromX = 0.0f;
    bool mGuideRecordCleared = false;
    // No effect applied yet, so that the first reset reaches every marker.
    int mLastEffect = -2;

    std::vector<GuideAimBall*> guideAimBalls;
    std::vector<LaidMarker> mMarkers;
    ComponentPool<GuideAimBall> mAimingBallPool;
    ComponentPool<BounceBall> mCollisionBallPool;
    const engine::Node* mSkinBall = nullptr;
    const engine::Node* mSkin = nullptr;
};

}  // namespace rebound
