/*
 * Converts vectors between the engine and Box2D types without scaling, and angles between degrees
 * and radians, so 180 degrees becomes pi.
 */
#pragma once

#include <box2d/box2d.h>

#include <numbers>

#include "engine/core/Vec2.h"

namespace engine::detail {

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

inline float DegreesToRadians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}
inline float RadiansToDegrees(float radians) {
    return radians * 180.0f / std::numbers::pi_v<float>;
}

}  // namespace engine::detail
