#pragma once

#include <memory>

#include "board/skilleffects/EffectBase.h"
#include "engine/core/Vec2.h"

namespace rebound {

class Ball;
class BrickGame;

/// A three-ball brick's split. Broken by a ball during a shot, it sends ballNum new balls into that shot,
/// fanned upward. Broken by a skill, or outside a shot, it sends them home to the launch point through the
/// bricks, each becoming one more ball, with the board's input blocked until all have arrived. Casts once.
class BallThreeEffect final : public EffectBase {
public:
    static constexpr float SPLIT_SPEED = 10.0f;
    static constexpr float HOMING_SPEED = 10.0f;
    static constexpr float HOMING_SPACING = 30.0f;
    static constexpr float EFFECT_SECONDS = 2.0f;

    explicit BallThreeEffect(std::string_view param);

    int ballNum = 0;

    void ProcessEffect(BrickGameBase& brickGame, AffectList& affectList) override;
    void Reset() override;
    std::string_view ClassName() const override { return "BallThreeEffect"; }

    /// The heading of split ball i: up-right, up, up-left, or flat for any further ball.
    static engine::Vec2 GetDir(int type);
    /// The angle of that heading in degrees, drawn from its band.
    static float GetAngle(int type);

protected:
    std::vector<IntField> Fields() override;

private:
    /// What the homing balls of one cast count on. A ball may land after this effect is gone (its brick got
    /// a new skill at a restart), so the balls share it instead of pointing at the effect.
    struct Homing {
        BrickGame* game = nullptr;
        int gameFlag = 0;
        int expected = 0;
        int arrived = 0;
    };
    /// A homing ball reached the bottom.
    static void OnBallStop(Homing& homing, Ball& ball);
    void SendHome(BrickGame& game, engine::Vec2 from);
    void Split(BrickGame& game, engine::Vec2 at);

    bool mFired = false;
    std::shared_ptr<Homing> mHoming;
};

}  // namespace rebound
