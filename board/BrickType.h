#pragma once

#include <string_view>

namespace rebound {

/// The number written in level sheets and used as the template index; item ids share this number space.
enum class BrickType : int {
    Empty = 0,
    Square = 1,
    Left = 2,
    Right = 3,
    Up = 4,
    Down = 5,
    AddBall = 6,
    HorizontalRay = 7,
    VerticalRay = 8,
    ChangeDirection = 9,
    Iron = 10,
    ObtainItem = 11,
    Gear = 12,
    Bomb = 13,
    CrossRay = 14,
    HorizontalBomb = 15,
    VerticalBomb = 16,
    BallThree = 17,
    Last = 18,
};

inline constexpr int MAX_BRICK_TYPE = static_cast<int>(BrickType::Last);

/// Why a brick loses points.
enum class HitType : int { Normal = 0, Ray = 1, Bomb = 2 };

enum class GameMode : int { Normal = 0, OneShoot = 1, Classic = 2, Last = 3 };

enum class GameState : int {
    Ready = 0,
    Aiming = 1,
    Shootting = 2,
    MoveDown = 3,
    GameOver = 4,
    Completed = 5,
    Pause = 6,
    Last = 7,
};

/// The enumerator's own name ("Square", "Gear", …); "Last" for anything out of range.
std::string_view BrickTypeName(BrickType type);

/// The numberless specials a ball passes through: add-ball, the three rays and change-direction. The
/// board's lowest-rows and fullest-column queries and the row-clearing item pass them over.
constexpr bool IsPassOverType(BrickType type) {
    switch (type) {
        case BrickType::AddBall:
        case BrickType::HorizontalRay:
        case BrickType::VerticalRay:
        case BrickType::ChangeDirection:
        case BrickType::CrossRay:
            return true;
        default:
            return false;
    }
}

/// Types that only act when a ball passes or they break: they neither score nor block a level's fast
/// move-down.
constexpr bool IsPassThroughType(BrickType type) {
    return IsPassOverType(type) || type == BrickType::Iron;
}

}  // namespace rebound
