#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/routine/Routine.h"

namespace engine {
class Rigidbody2D;
class CircleCollider2D;
class Node;
}  // namespace engine

namespace rebound {

class BrickGameBase;
class Brick;

enum class BallState : int { Ready = 0, Shooting = 1, Recycling = 2, DelayRecycled = 3, Recycled = 4 };

/// A ball of the board. The physics layer only detects contacts: the ball chooses its own velocity at
/// every contact from a collision normal that the board corrects, so bounces off the grid stay clean.
/// Speeds are in physics units per second; the body is given board units (BOARD_UNITS_PER_PHYSICS_UNIT).
class Ball : public engine::Component {
public:
    static constexpr float BOARD_UNITS_PER_PHYSICS_UNIT = 100.0f;
    static constexpr float MAX_SPEED = 30.0f;
    /// Bounces without an accepted brick hit after which the path is nudged toward a diagonal.
    static constexpr int MAX_USELESS_COLLIDE_COUNT = 7;
    static constexpr float DEFLECTION_ANGLE = 5.0f;

    float m_Radius = 15.0f;
    BallState state = BallState::Ready;
    BrickGameBase* brickGame = nullptr;
    std::function<void(Ball&)> OnStopped;
    bool delayRecycled = false;
    /// The ball's place in its board's ball list, or -1 while it is not listed there.
    int mListIndex = -1;
    int mUselessCollideCount = 0;
    double mShootingTime = 0.0;
    float mShootingSpeed = 0.0f;
    float mSpeed = 0.0f;
    engine::Vec2 mVelocity;
    engine::Vec2 mRecyclingVelocity;
    /// Board units per second of the glide home; starts as the velocity at the stop.
    engine::Vec2 mGlideVelocity;
    bool mIsPause = false;
    std::string ignoreLayer = "none";

    /// Finds the body and collider once and applies the radius; later calls only re-apply the radius.
    void Init();
    void SetRadius(float radius);
    /// Dresses the ball in the player's current skin ("current_ball_skin_id"); returns the skin's radius,
    /// or -1 with the look unchanged when no skin has that id.
    int RefreshSKin();
    /// Local position in the ball container.
    void SetPosition(float x, float y);
    engine::Vec2 LocalPosition() const;
    /// Sets the physics layer whose objects this ball passes through ("none" for no layer).
    void SetIgnoreLayer(std::string layerName);

    void Shoot(engine::Vec2 target, float speed);
    void ChangeDirection(engine::Vec2 dir);
    void Stop();
    void Pause();
    void Resume();
    /// Shows the change-direction marker for a moment.
    void TriggerChangeDirectionEffect(float seconds = 2.0f);

    void SpeedUp();
    /// The speed of a ball shot at shootingSpeed once it has flown that many seconds: it grows with the
    /// flight, up to MAX_SPEED, so that long rallies end.
    static float SpeedAfter(float shootingSpeed, double seconds);
    static engine::Vec2 DeflectionToDiagonal(engine::Vec2 velocity, float deflectionAngle);

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnDisable() override;

    engine::Rigidbody2D* Body() const { return mBody; }
    engine::CircleCollider2D* Collider() const { return mCollider; }

private:
    void ApplyVelocity();
    /// Speed-up, reflection, the brick's hit and the anti-stall nudge of one accepted contact.
    void Bounce(engine::Vec2 normal, Brick* brick, const engine::Collision2D& collision);

    engine::Rigidbody2D* mBody = nullptr;
    engine::CircleCollider2D* mCollider = nullptr;
    engine::Node* mChangeDirectionEffect = nullptr;
    engine::RoutineHandle mHideEffect;
    int mAppliedSkinId = 0;  // 0: the plain disc of the template
    int mAppliedSkinRadius = -1;
};

}  // namespace rebound
