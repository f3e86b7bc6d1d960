#pragma once

#include "board/skilleffects/RoundEndClearEffect.h"

namespace rebound {

/// A change-direction brick: every passing ball leaves it upward at a random angle between 45° and 135°;
/// the brick goes at the round's end.
class ChangeDirectionEffect final : public RoundEndClearEffect {
public:
    static constexpr float MIN_ANGLE = 45.0f;
    static constexpr float MAX_ANGLE = 135.0f;
    static constexpr float EFFECT_SECONDS = 2.0f;

    explicit ChangeDirectionEffect(std::string_view param);

    void ProcessEffect(BrickGameBase& brickGame, AffectList& affectList) override;
    std::string_view ClassName() const override { return "ChangeDirectionEffect"; }
};

}  // namespace rebound
