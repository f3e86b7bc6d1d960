#pragma once

#include "board/bricks/SpecialBrick.h"

namespace rebound {

/// Gives balls to the player at the first pass and disappears. Its label shows "+" and the ball count.
class AddBallBrick : public SpecialBrick {
public:
    static constexpr std::string_view BALL_NUM = "ballNum";
    /// The idle look, a child of the brick's object; the pick-up burst is borrowed from the board.
    static constexpr std::string_view NORMAL_EFFECT = "normalEffect";
    static constexpr float ADD_BALL_EFFECT_SECONDS = 1.0f;

    void Init() override;
    /// Add-ball bricks carry no number.
    void SetNumber(int number, HitType hitType) override;
    void Trigger(Ball& ball, engine::Collider2D& collider) override;
    void PlayBrokenEffect(HitType hitType, std::function<void()> callback) override;
    void ResetData() override;
    void SetSkill(std::unique_ptr<SkillBase> skill) override;

    /// Shows "+" and the number of balls the skill grants.
    void SetTextNum();
    /// The number of balls the label promises.
    int BallNum() const;

private:
    void FindAddBallParts();

    engine::Text* mBallNumText = nullptr;
    engine::Node* mNormalEffect = nullptr;
};

}  // namespace rebound
