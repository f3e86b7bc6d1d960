/*
 * Turns the ball of a cast to a random upward heading, then tilts the brick to match and marks it
 * as triggered. It has no fired flag, so it works again on every cast, and a cast without a brick
 * still turns the ball.
 */
#include "board/skilleffects/ChangeDirectionEffect.h"

#include <cmath>
#include <numbers>

#include "board/Ball.h"
#include "board/bricks/ChangeDirectionBrick.h"
#include "board/skilleffects/AffectArgs.h"
#include "board/skilleffects/EffectType.h"
#include "engine/core/Random.h"

namespace rebound {

ChangeDirectionEffect::ChangeDirectionEffect(std::string_view param)
    : RoundEndClearEffect(static_cast<int>(EffectType::ChangeDirection), HitType::Normal) {
    InitParam(param);
}

void ChangeDirectionEffect::ProcessEffect(BrickGameBase&, AffectList& affectList) {
    Ball* ball = AffectArgs::BallOf(affectList);
    if (!ball) return;
    const float degrees = engine::Random::Range(MIN_ANGLE, MAX_ANGLE);
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    ball->ChangeDirection({std::cos(radians), std::sin(radians)});
    ball->TriggerChangeDirectionEffect(EFFECT_SECONDS);
    Brick* brick = AffectArgs::BrickOf(affectList);
    if (!brick) return;
    // The tilt follows the horizontal part of the heading: about +32 at 45 degrees, 0 at 90 and
    // about -32 at 135.
    if (auto* turner = dynamic_cast<ChangeDirectionBrick*>(brick))
        turner->SetShapeRotation(45.0f * std::cos(radians));
    MarkTriggered(*brick);
}

}  // namespace rebound
