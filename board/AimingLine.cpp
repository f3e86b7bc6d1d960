/*
 * Previews a shot as a row of pooled dots with a bounce ball at each turn, and works out the point
 * the shot is aimed at. A press or drag becomes a direction in SetAimingPosition;
 * SetAimingDirection then recycles the old markers, clamps the direction and calls Hit for one
 * segment after another until the line ends. Hit casts a ball-sized circle, lays the markers and
 * passes the bounce on as the next start and direction. Reset must come before any aiming, since
 * it supplies the radius and the limits. The guide line and the player's line share this code and
 * differ by a flag.
 */
#include "board/AimingLine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "board/Ball.h"
#include "board/BrickGameBase.h"
#include "engine/core/Node.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace rebound {
namespace {

// The tail fades toward its end, so the eye reads it as "and on it goes".
constexpr float TAIL_LAST_FADE = 0.3f;
// A first segment shorter than this has no direction of its own (the ball starts against a wall).
constexpr float DEGENERATE_SEGMENT = 1e-3f;

// Where a ball's centre can be: the board less a ball's radius along every edge.
bool InsideBoard(engine::Vec2 p, engine::Vec2 board, float radius) {
    // The edges count as inside: on a board 1080 wide with a radius of 15, x may run from 15 to
    // 1065.
    return p.x >= radius && p.x <= board.x - radius && p.y >= radius && p.y <= board.y - radius;
}

// Needs a normal of unit length. For (3, 4) against (0, -1) the dot product is -4 and the result
// (3, -4).
engine::Vec2 Reflect(engine::Vec2 v, engine::Vec2 n) {
    return v - n * (2.0f * engine::Vec2::Dot(v, n));
}

}  // namespace

// The two limits are the flattest directions allowed, mirror images about the vertical. A limit of
// (3, 4) gives (0.6, 0.8) on the right and (-0.6, 0.8) on the left.
void AimingLine::Reset(engine::Node* canvas, float ballRadius, float dirLimitX, float dirLimitY, bool isVip,
                       bool isGuideAimingLine) {
    mCanvas = canvas;
    m_BallRadius = ballRadius;
    mDirectionLeft = engine::Vec2{-dirLimitX, dirLimitY}.Normalized();
    mDirectionRight = engine::Vec2{dirLimitX, dirLimitY}.Normalized();
    Hide();
    startGuide = false;
    startMove = false;
    m_Vip = isVip;
    mIsGuideAimingLine = isGuideAimingLine;
}

void AimingLine::OnPointerDown(engine::Vec2 position, float emissionX) {
    mValidAiming = true;
    mEmissionX = emissionX;
    SetAimingPosition(position, false, false);
}

// Unlike a press, a drag does not make the aim valid again, so one that dips below the launch line
// stays void even after it comes back up.
void AimingLine::OnDrag(engine::Vec2 position, float emissionX) {
    mEmissionX = emissionX;
    SetAimingPosition(position, false, false);
}

// Returns whether there is an aim to shoot. A void aim needs no hiding here, as SetAimingDirection
// has already switched the line off.
bool AimingLine::OnPointerUp() {
    if (!mValidAiming) return false;
    LineRoot().SetActive(false);
    return true;
}

bool AimingLine::IsShown() const {
    return mLineRoot && mLineRoot->ActiveInHierarchy();
}

void AimingLine::SetAimingPosition(engine::Vec2 position, bool fromTouch, bool firstHit) {
    if (fromTouch && m_AimingBallContainer)
        position = m_AimingBallContainer->Transform().WorldToLocal(position);
    // A press below the launch line cannot be meant as an aim; it stays void until the next press.
    if (position.y < 0.0f) mValidAiming = false;
    // Keeps the direction from pointing downward. With a radius of 15 and the launch at x = 540, a
    // press at (640, 5) is lifted to y = 15 and gives (1, 0), which the side limits then raise.
    position.y = std::max(position.y, m_BallRadius);
    engine::Vec2 direction = (position - engine::Vec2{mEmissionX, m_BallRadius}).Normalized();
    // Aiming at the ball itself means no side at all: straight up, as the ball would go.
    if (direction == engine::Vec2{}) direction = {0.0f, 1.0f};
    SetAimingDirection(direction, firstHit);
}

void AimingLine::SetAimingDirection(engine::Vec2 direction, bool firstHit) {
    // Set before any marker is laid, because OnFirstBounce reads it. Passing true keeps this line
    // from recording its first bounce.
    aimLineFirstHit = firstHit;
    RecycleMarkers();
    LineRoot().SetActive(mValidAiming);
    if (!mValidAiming) return;
    // A positive cross product means the direction lies clockwise of the right limit, that is, too
    // flat on that side; the left limit is tested with the opposite sign.
    if (engine::Vec2::Cross(direction, mDirectionRight) > 0.0f) {
        direction = mDirectionRight;
    } else if (engine::Vec2::Cross(direction, mDirectionLeft) < 0.0f) {
        direction = mDirectionLeft;
    }

    const engine::Vec2 launch{mEmissionX, m_BallRadius};
    engine::Vec2 start = launch;
    engine::Vec2 dir = direction;
    int walls = 0;
    int bricks = 0;
    engine::Vec2 target;
    engine::Vec2 outDir;
    // The first segment stands apart because its end is the shot's target; the later ones are only
    // drawn. The loop ends because every bounce raises a count that Hit holds to a limit.
    bool goesOn = Hit(start, dir, m_BallRadius, target, outDir, walls, bricks);
    mShootTarget = target;
    // A ball pressed against a wall would be fired at itself; aim it along the line instead, into the wall
    // it then bounces off, as the line shows.
    if ((target - launch).LengthSquared() < DEGENERATE_SEGMENT * DEGENERATE_SEGMENT)
        mShootTarget = launch + direction * m_AimingBallSpace;
    while (goesOn) {
        dir = outDir;
        goesOn = Hit(start, dir, m_BallRadius, target, outDir, walls, bricks);
    }
}

// Lays one segment, in this node's local space. Returns true after a bounce, with start moved to
// the ball's centre at the contact and outDir set to the way it leaves. Returns false when the
// line ends, after laying the fading tail.
bool AimingLine::Hit(engine::Vec2& start, engine::Vec2 dir, float ballRadius, engine::Vec2& shootTarget,
                     engine::Vec2& outDir, int& boundsHitCount, int& bricksHitCount) {
    const engine::RectTransform& frame = GetNode().Transform();
    const engine::Vec2 worldStart = frame.LocalToWorld(start);
    // The world direction is the difference of two converted points, so the frame's own position
    // cancels out and only its rotation and scale count.
    const engine::Vec2 worldDir = (frame.LocalToWorld(start + dir) - worldStart).Normalized();
    // With no brick hits allowed, bricks are left out of the cast and the line runs through them
    // to the walls.
    const std::uint32_t mask = LayerMaskBounds | (m_MaxBricksHitCount > 0 ? LayerMaskBricks : 0);
    engine::PhysicsWorld* world = engine::PhysicsWorld::Current();
    std::optional<engine::RaycastHit2D> hit;
    if (world && worldDir != engine::Vec2{}) {
        // The radius is scaled by x alone, which presumes a frame scaled equally on both axes.
        hit = world->CircleCast(worldStart, ballRadius * frame.LossyScale().x, worldDir,
                                std::numeric_limits<float>::infinity(), mask);
    }
    const engine::Node* hitNode = hit && hit->collider ? &hit->collider->GetNode() : nullptr;
    const bool isBrick = hitNode && hitNode->Name().find("Brick") != std::string::npos;
    // Counted before the limits are checked, so the hit that goes over a limit is not drawn as a
    // bounce but starts the tail.
    if (hitNode) ++(isBrick ? bricksHitCount : boundsHitCount);
    // Without m_Vip the line shows one bounce: the first hit makes the total 1 and goes on, the
    // second makes it 2 and ends the line.
    const int totalLimit = m_Vip ? m_MaxTotalHitCount : 1;
    const bool goesOn =
        hitNode && boundsHitCount <= m_MaxBoundsHitCount && bricksHitCount <= m_MaxBricksHitCount &&
        boundsHitCount + bricksHitCount <= totalLimit && hitNode->Name() != BrickGameBase::BoundsBottomName;

    if (!goesOn) {
        const engine::Vec2 step = dir.Normalized() * m_AimingBallSpace;
        // Starts at 1 because the point itself is the launch or already carries a bounce marker.
        // The fade falls evenly from 1 at the first dot to TAIL_LAST_FADE at the last.
        for (int k = 1; k <= TAIL_DOTS; ++k) {
            const engine::Vec2 at = start + step * static_cast<float>(k);
            // The tail runs straight on, so once it leaves the board (over the bottom panel and its slider,
            // or through a wall) it stays out: it ends where a ball could still be.
            if (!InsideBoard(at, frame.Size(), ballRadius)) break;
            const float fade = 1.0f - (1.0f - TAIL_LAST_FADE) * static_cast<float>(k - 1) / (TAIL_DOTS - 1);
            PlaceMarker(at, false, fade);
        }
        // Uses the full tail length even when the dots stopped early at the board's edge, so the
        // target still lies well along the direction.
        shootTarget = start + step * static_cast<float>(TAIL_DOTS);
        outDir = dir;
        return false;
    }

    // The same correction as the balls' own bounces, so the preview turns where they will.
    const Brick* brick = isBrick && brickGame ? brickGame->FindBrick(*hit->collider) : nullptr;
    const engine::Vec2 worldNormal = brickGame ? brickGame->FixCollideNormal(hit->normal, brick, hit->point)
                                               : BrickGameBase::FixCollideNormal(hit->normal);
    const engine::Vec2 point = frame.WorldToLocal(hit->point);
    const engine::Vec2 normal = (frame.WorldToLocal(hit->point + worldNormal) - point).Normalized();
    // The cast reports where the circle touches, and the line follows the ball's centre, one
    // radius away: a touch at x = 0 with normal (1, 0) and radius 15 puts it at x = 15.
    const engine::Vec2 centre = point + normal * ballRadius;
    const engine::Vec2 segment = centre - start;
    const float length = segment.Length();
    // Rounding up keeps the gaps no wider than the set spacing and lands the last marker on the
    // bounce. A length of 100 at a spacing of 30 gives 4 steps of 25; a length of 0 gives no
    // markers.
    const int n = static_cast<int>(std::ceil(length / m_AimingBallSpace));
    if (n >= 1) {
        const engine::Vec2 step = segment / static_cast<float>(n);
        for (int k = 1; k <= n; ++k) PlaceMarker(start + step * static_cast<float>(k), k == n, 1.0f);
    }
    shootTarget = centre;
    // Reflects the segment as drawn, since a corrected normal can move the centre off the cast
    // ray. A segment of no length has no direction, so dir stands in.
    outDir = Reflect(length > 0.0f ? segment : dir, normal).Normalized();
    start = centre;
    return true;
}

// The flag stored with each marker says which pool it came from. guideAimBalls points at parts of
// these same markers, so it is emptied along with them.
void AimingLine::RecycleMarkers() {
    for (const LaidMarker& marker : mMarkers) {
        if (marker.bounceBall) {
            mCollisionBallPool.Recycle(*marker.node->GetComponent<BounceBall>());
        } else {
            mAimingBallPool.Recycle(*marker.node->GetComponent<GuideAimBall>());
        }
    }
    mMarkers.clear();
    guideAimBalls.clear();
}

void AimingLine::PlaceMarker(engine::Vec2 position, bool bounceBall, float fade) {
    if (!m_AimingBallTemplate || !m_CollisionBallTemplate || !m_AimingBallContainer ||
        !m_CollisionBallContainer)
        throw std::logic_error("AimingLine::PlaceMarker: the line has no marker templates or containers");
    GuideAimBall* highlight = nullptr;
    engine::Node* node = nullptr;
    if (bounceBall) {
        BounceBall& ball = mCollisionBallPool.Acquire(*m_CollisionBallTemplate, *m_CollisionBallContainer);
        node = &ball.GetNode();
        // Twice the ball's diameter: a radius of 15 gives a side of 60.
        node->Transform().sizeDelta = {4.0f * m_BallRadius, 4.0f * m_BallRadius};
        if (const engine::Node* skin = BallSkin()) ball.ShowSkin(*skin);
        highlight = ball.highlight;
    } else {
        GuideAimBall& dot = mAimingBallPool.Acquire(*m_AimingBallTemplate, *m_AimingBallContainer);
        node = &dot.GetNode();
        highlight = &dot;
    }
    node->Transform().localPosition = position;
    mMarkers.push_back({node, bounceBall});
    if (highlight) {
        highlight->SetFade(fade);
        if (mIsGuideAimingLine) {
            guideAimBalls.push_back(highlight);
            // Markers laid after the last effect was applied must look like the others.
            if (mLastEffect >= -1) highlight->ShowEffect(mLastEffect);
        }
    }
    if (bounceBall) OnFirstBounce(position);
}

// The guide line keeps its first bounce through later aims, whereas the player's flag is set anew
// by each SetAimingDirection, so every new aim can record its own and check it against the guide.
void AimingLine::OnFirstBounce(engine::Vec2 position) {
    if (mIsGuideAimingLine) {
        if (guideLineFirstHit) return;
        guideLineFirstHit = true;
        guideLineFirstHitPos = position;
        startMove = false;
        return;
    }
    if (aimLineFirstHit) return;
    aimLineFirstHit = true;
    aimLineFirstHitPos = position;
    if (brickGame) brickGame->CheckLineCoincide();
}

// The child is searched for only when the front ball's node changes, as this runs for every bounce
// marker. With no game or no balls the last skin found is returned, which may be null.
const engine::Node* AimingLine::BallSkin() {
    if (!brickGame || brickGame->mBalls.empty()) return mSkin;
    const engine::Node* ball = &brickGame->mBalls.front()->GetNode();
    if (ball != mSkinBall) {
        mSkinBall = ball;
        mSkin = ball->FindDirectChild("skin");
    }
    return mSkin;
}

// Throws when there is no line root, so callers need no check; IsShown reads the pointer itself
// and can be asked before the line is built.
engine::Node& AimingLine::LineRoot() const {
    if (!mLineRoot) throw std::logic_error("AimingLine: the line has not been built");
    return *mLineRoot;
}

void AimingLine::ShowContainer(bool state) {
    if (m_AimingBallContainer) m_AimingBallContainer->SetActive(state);
    if (m_CollisionBallContainer) m_CollisionBallContainer->SetActive(state);
}

// Compares each axis on its own, so the tolerance is a square, and a difference of exactly
// COINCIDE_DISTANCE does not count.
bool AimingLine::IsLineCoinCide(engine::Vec2 pos1, engine::Vec2 pos2) {
    return std::abs(pos1.x - pos2.x) < COINCIDE_DISTANCE && std::abs(pos1.y - pos2.y) < COINCIDE_DISTANCE;
}

// The type is remembered as well as applied, because PlaceMarker gives it to guide markers laid
// afterwards. Asking for the same type again does not restart the effect.
void AimingLine::PlayAimBallEffect(int type) {
    if (type == mLastEffect) return;
    mLastEffect = type;
    for (GuideAimBall* ball : guideAimBalls) ball->ShowEffect(type);
}

}  // namespace rebound
