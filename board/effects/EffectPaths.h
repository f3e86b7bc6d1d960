#pragma once

#include <string_view>

namespace rebound {

/// Resource paths of the board's effect templates. The board's effect-template folder is
/// "BrickGame/Effect/", with the skill effects in "SkillEffect/" and the tag gift in "New/" below it; the
/// collision spark has a top-level folder of its own, as it is not a brick's effect.
class EffectPaths {
public:
    EffectPaths() = delete;

    static constexpr std::string_view BROKEN = "BrickGame/Effect/broken";
    static constexpr std::string_view BOMB_BROKEN = "BrickGame/Effect/broken2";
    static constexpr std::string_view RAY_HIT = "BrickGame/Effect/rayHitEffect";
    static constexpr std::string_view ADD_BALL = "BrickGame/Effect/addBallEffect";
    static constexpr std::string_view BOMB = "BrickGame/Effect/SkillEffect/bombEffect";
    static constexpr std::string_view HORIZONTAL_CLEAR = "BrickGame/Effect/SkillEffect/horizontalClearEffect";
    static constexpr std::string_view HORIZONTAL_CLEAR_ALL =
        "BrickGame/Effect/SkillEffect/horizontalClearAllEffect";
    static constexpr std::string_view VERTICAL_CLEAR = "BrickGame/Effect/SkillEffect/verticalClearEffect";
    static constexpr std::string_view VERTICAL_CLEAR_ALL =
        "BrickGame/Effect/SkillEffect/verticalClearAllEffect";
    static constexpr std::string_view EARTHQUAKE = "BrickGame/Effect/SkillEffect/earthquareEffect";
    static constexpr std::string_view GIFT_APPEAR = "BrickGame/Effect/New/giftAppear";
    static constexpr std::string_view COLLIDE = "CollideEffect/collide";
};

}  // namespace rebound
