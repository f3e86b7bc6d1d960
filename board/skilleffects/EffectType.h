#pragma once

namespace rebound {

/// Effect kinds as the skill table's `effect` column numbers them.
enum class EffectType : int {
    AddBall = 1,
    HorizontalClear = 2,
    VerticalClear = 3,
    ChangeDirection = 4,
    Earthquake = 5,
    Ray = 6,
    Bomb = 7,
    IronBrick = 8,
    ObtainItem = 9,
    CrossClear = 10,
    AddThreeBall = 11,
};

}  // namespace rebound
