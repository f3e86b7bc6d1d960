/*
 * Maps a brick type number to a plain colour and a simple shape through a single switch, with no
 * state and no sprite, so that the same number gives the same look wherever it is drawn.
 */
#include "screens/game/MiniatureLook.h"

#include "board/BrickType.h"

namespace rebound {

MiniatureLook MiniatureLook::Of(int type) {
    switch (static_cast<BrickType>(type)) {
        case BrickType::Square:
            return {{92, 150, 255, 255}, engine::ImageShape::RoundedRect};
        // The four directions share one triangle, so the miniature alone does not tell which way
        // an arrow points.
        case BrickType::Left:
        case BrickType::Right:
        case BrickType::Up:
        case BrickType::Down:
            return {{92, 150, 255, 255}, engine::ImageShape::Triangle};
        case BrickType::AddBall:
        case BrickType::BallThree:
            return {{120, 230, 140, 255}, engine::ImageShape::Circle};
        case BrickType::HorizontalRay:
        case BrickType::VerticalRay:
        case BrickType::CrossRay:
            return {{255, 214, 84, 255}, engine::ImageShape::Rect};
        case BrickType::ChangeDirection:
            return {{200, 120, 255, 255}, engine::ImageShape::Ring};
        case BrickType::Iron:
            return {{150, 156, 170, 255}, engine::ImageShape::Rect};
        case BrickType::Gear:
            return {{170, 176, 190, 255}, engine::ImageShape::Ring};
        case BrickType::ObtainItem:
            return {{232, 72, 84, 255}, engine::ImageShape::RoundedRect};
        case BrickType::Bomb:
        case BrickType::HorizontalBomb:
        case BrickType::VerticalBomb:
            return {{255, 110, 80, 255}, engine::ImageShape::Circle};
        // Alpha 0 makes the shape irrelevant here. A caller can draw the result for an empty cell
        // or an unlisted type without testing for it first.
        default:
            return {{0, 0, 0, 0}, engine::ImageShape::Rect};
    }
}

}  // namespace rebound
