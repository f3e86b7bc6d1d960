/*
 * Carries one ball through a shot, from waiting outside the simulation through flight and bounces
 * to the stop at the bottom wall. mVelocity decides direction and speed; ApplyVelocity scales it
 * and copies it to the physics body, so contacts change mVelocity first and then push it again.
 * Init has to run before Shoot, since it finds the body and collider that the other methods skip
 * while null. Stop hands the ball over through OnStopped, after which contacts are ignored until
 * the next Shoot.
 */
#include "board/Ball.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "board/BoardSound.h"
#include "board/Brick.h"
#include "board/BrickGameBase.h"
#include "board/bricks/SpecialBrick.h"
#include "board/effects/CollideEffectManager.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Image.h"
#include "engine/routine/ComponentRoutines.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "services/GameData.h"
#include "ui/ResourceManager.h"

namespace rebound {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr const char* CHANGE_DIRECTION_EFFECT = "changeDirection";

// n must have length 1. With v = (3, -4) and n = (0, 1) the dot product is -4, so the result is
// (3, -4) - (0, -8) = (3, 4).
engine::Vec2 Reflect(engine::Vec2 v, engine::Vec2 n) {
    return v - n * (2.0f * engine::Vec2::Dot(v, n));
}

engine::Routine HideEffectLater(engine::NodeHandle effect, float seconds) {
    co_await engine::WaitSeconds{seconds};
    if (engine::Node* node = effect.Get()) node->SetActive(false);
}

}  // namespace

void Ball::Init() {
    if (!mBody) {
        mBody = GetNode().GetComponent<engine::Rigidbody2D>();
        mCollider = GetNode().GetComponent<engine::CircleCollider2D>();
        mChangeDirectionEffect = GetNode().FindDirectChild(CHANGE_DIRECTION_EFFECT);
        if (mBody) mBody->SetGravityScale(0.0f);
    }
    // A waiting ball sits on the launch line touching the bottom wall; it joins the simulation when shot.
    mVelocity = {};
    mIsPause = false;
    if (mBody) {
        mBody->SetVelocity({});
        mBody->SetSimulated(false);
    }
    SetRadius(m_Radius);
}

int Ball::RefreshSKin() {
    const int skinId = GameData::GetInstance().GetInt("current_ball_skin_id", 1);
    // Balls are taken from the pool at every launch: only a changed skin touches the resources.
    if (skinId == mAppliedSkinId) return mAppliedSkinRadius;
    const std::optional<BoardContent::BallSkin> skin = BoardContent::BallSkinFor(skinId);
    engine::Node* look = GetNode().FindDirectChild("skin");
    if (!skin || !look) return -1;
    auto* image = look->GetComponent<engine::Image>();
    if (!image) return -1;
    const engine::ImageResource picture = ResourceManager::LoadSprite("BrickGame/Skin/" + skin->icon, true);
    image->sprite = engine::Sprite::FromFile(picture.file);
    image->color = engine::Color{255, 255, 255, 255};
    // The skin's picture carries its own glow, so it fills the whole four-radius square.
    look->Transform().anchorMin = {0.0f, 0.0f};
    look->Transform().anchorMax = {1.0f, 1.0f};
    look->Transform().sizeDelta = {};
    // Recorded only once the picture is in place, so after a failed call, which returned -1 above,
    // the next one tries again in full.
    mAppliedSkinId = skinId;
    mAppliedSkinRadius = skin->radius;
    return skin->radius;
}

void Ball::SetRadius(float radius) {
    m_Radius = radius;
    if (mCollider) mCollider->SetRadius(radius);
    Transform().SetSize({4.0f * radius, 4.0f * radius});
}

void Ball::SetPosition(float x, float y) {
    Transform().localPosition = {x, y};
}

engine::Vec2 Ball::LocalPosition() const {
    return Transform().localPosition;
}

void Ball::SetIgnoreLayer(std::string layerName) {
    ignoreLayer = std::move(layerName);
    // Ignoring a layer's objects means passing through them, not just refusing to react to them.
    if (mCollider)
        mCollider->SetExcludeLayers(
            engine::PhysicsLayers::MaskOf(engine::PhysicsLayers::NameToLayer(ignoreLayer)));
}

void Ball::ApplyVelocity() {
    if (mBody) mBody->SetVelocity(mVelocity * BOARD_UNITS_PER_PHYSICS_UNIT);
}

void Ball::Shoot(engine::Vec2 target, float speed) {
    mShootingTime = engine::Time::RealTimeSinceStartup();
    mShootingSpeed = mSpeed = speed;
    engine::Vec2 direction = (target - LocalPosition()).Normalized();
    // A target on the ball itself gives no direction; a ball without velocity would never come home.
    if (direction == engine::Vec2{}) direction = {0.0f, 1.0f};
    mVelocity = direction * speed;
    if (mBody) mBody->SetSimulated(true);
    ApplyVelocity();
    state = BallState::Shooting;
    delayRecycled = false;
    mUselessCollideCount = 0;
    mIsPause = false;
}

void Ball::ChangeDirection(engine::Vec2 dir) {
    mVelocity = dir.Normalized() * mSpeed;
    ApplyVelocity();
}

void Ball::Stop() {
    // Only a flying ball can stop, so a second call neither overwrites the saved velocities with
    // zero nor calls OnStopped again.
    if (state != BallState::Shooting) return;
    mRecyclingVelocity = mVelocity;
    mGlideVelocity = mVelocity * BOARD_UNITS_PER_PHYSICS_UNIT;
    mVelocity = {};
    if (mBody) {
        mBody->SetVelocity({});
        mBody->SetSimulated(false);
    }
    state = BallState::Recycling;
    // Called last, so the listener finds the body at rest, the state at Recycling and both saved
    // velocities filled in.
    if (OnStopped) OnStopped(*this);
}

void Ball::Pause() {
    // mVelocity is kept, because Resume sends it back to the body, including a bounce worked out
    // during the pause.
    mIsPause = true;
    if (mBody) mBody->SetVelocity({});
}

void Ball::Resume() {
    mIsPause = false;
    ApplyVelocity();
}

void Ball::TriggerChangeDirectionEffect(float seconds) {
    if (!mChangeDirectionEffect) return;
    mChangeDirectionEffect->SetActive(true);
    // A new trigger starts the countdown again: only the latest one hides the effect.
    engine::RoutineScheduler::Instance().Stop(mHideEffect);
    mHideEffect =
        engine::StartRoutine(*this, HideEffectLater(engine::NodeHandle(mChangeDirectionEffect), seconds));
}

void Ball::OnDisable() {
    if (mChangeDirectionEffect) mChangeDirectionEffect->SetActive(false);
}

void Ball::SpeedUp() {
    mSpeed = SpeedAfter(mShootingSpeed, engine::Time::RealTimeSinceStartup() - mShootingTime);
}

float Ball::SpeedAfter(float shootingSpeed, double seconds) {
    const double t = std::max(0.0, seconds);
    const float s = shootingSpeed;
    if (t <= 10.0) return s + static_cast<float>(std::trunc(t * 0.5));
    if (t <= 15.0) return s + 5.0f + static_cast<float>(std::trunc(t - 10.0));
    return std::min(s + 10.0f + 2.0f * static_cast<float>(std::trunc(t - 15.0)), MAX_SPEED);
}

engine::Vec2 Ball::DeflectionToDiagonal(engine::Vec2 velocity, float deflectionAngle) {
    float a = std::atan2(velocity.y, velocity.x);
    // Picks the nearest diagonal: k from -1 to 2 stands for -135, -45, 45 or 135 degrees. A
    // heading of 80 degrees gives (80 + 45) / 90 = 1.39, so k = 1 and d = 45. The clamp catches
    // -180 degrees, which can round to -2.
    const int k = std::clamp(static_cast<int>(std::nearbyint((a + kPi / 4.0f) / (kPi / 2.0f))), -1, 2);
    const float d = static_cast<float>(k) * kPi / 2.0f - kPi / 4.0f;
    const float step = deflectionAngle * kPi / 180.0f;
    // Turns by at most one step and never past the diagonal: with a step of 5, 80 degrees becomes
    // 75 and 47 becomes 45. A heading already on it stays.
    if (a > d) {
        a = std::max(d, a - step);
    } else if (a < d) {
        a = std::min(d, a + step);
    }
    return {std::cos(a), std::sin(a)};
}

void Ball::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (state != BallState::Shooting || collision.pointCount < 1 || !collision.node) return;
    if (collision.collider && engine::PhysicsLayers::LayerToName(collision.collider->Layer()) == ignoreLayer)
        return;

    const std::string& name = collision.node->Name();
    const bool isBrick = name.find("Brick") != std::string::npos;
    const engine::Vec2 point = collision.points[0];
    Brick* brick = nullptr;
    engine::Vec2 normal;
    if (brickGame) {
        if (isBrick && collision.collider) brick = brickGame->FindBrick(*collision.collider);
        normal = brickGame->FixCollideNormal(collision.normal, brick, point);
    } else {
        normal = BrickGameBase::FixCollideNormal(collision.normal);
    }
    // Drops contacts the ball is already leaving. Once a wall with normal (1, 0) has turned (-3,
    // 4) into (3, 4), a second report of it gives a dot product of 3 and cannot send the ball back
    // into the wall.
    if (engine::Vec2::Dot(normal, mVelocity) >= 0.0f) return;

    if (name == BrickGameBase::BoundsBottomName) {
        SetPosition(LocalPosition().x, m_Radius);
        Stop();
    } else {
        Bounce(normal, brick, collision);
    }
    CollideEffectManager::Instance().PlayCollideEffect(point);
    BoardSound::PlayBallCollideSound();
}

void Ball::Bounce(engine::Vec2 normal, Brick* brick, const engine::Collision2D& collision) {
    // Has to come first, because the reflected direction is scaled by the new mSpeed.
    SpeedUp();
    mVelocity = Reflect(mVelocity, normal).Normalized() * mSpeed;
    // Counted before the hit is known and cleared if the brick accepts it. The test below is "more
    // than 7", so the eighth useless bounce in a row gets the nudge.
    ++mUselessCollideCount;
    if (brick && brick->Hit(*this, collision)) {
        mUselessCollideCount = 0;
    } else if (mUselessCollideCount > MAX_USELESS_COLLIDE_COUNT) {
        mUselessCollideCount = 0;
        mVelocity = DeflectionToDiagonal(mVelocity, DEFLECTION_ANGLE) * mSpeed;
    }
    // While paused, the body stays at rest and the new velocity waits in mVelocity for Resume.
    if (!mIsPause) ApplyVelocity();
}

void Ball::OnCollisionExit2D(const engine::Collision2D&) {
    // The physics step may have altered the body's velocity during the contact, so the ball's own
    // is set again on parting.
    if (!mIsPause && state == BallState::Shooting) ApplyVelocity();
}

void Ball::OnTriggerEnter2D(engine::Collider2D& other) {
    if (state != BallState::Shooting || !brickGame) return;
    // The cast gives null for an ordinary brick as well as for no brick, so neither triggers
    // anything.
    if (auto* special = dynamic_cast<SpecialBrick*>(brickGame->FindBrick(other)))
        special->Trigger(*this, other);
}

}  // namespace rebound
