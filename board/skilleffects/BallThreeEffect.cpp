/*
 * Adds balls at the place of a broken brick, by one of two routes chosen in ProcessEffect. Split
 * shoots them into the running shot and keeps no further track of them. SendHome aims them at the
 * launch point and gives each a stop callback; the callbacks share one tally, through which
 * OnBallStop adds to the ball count and hands control back after the last landing.
 */
#include "board/skilleffects/BallThreeEffect.h"

#include <cmath>
#include <numbers>

#include "board/Ball.h"
#include "board/Brick.h"
#include "board/BrickGame.h"
#include "board/skilleffects/AffectArgs.h"
#include "board/skilleffects/EffectType.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace rebound {

BallThreeEffect::BallThreeEffect(std::string_view param)
    : EffectBase(static_cast<int>(EffectType::AddThreeBall)) {
    InitParam(param);
}

std::vector<EffectBase::IntField> BallThreeEffect::Fields() {
    return {{"ballNum", &ballNum}};
}

void BallThreeEffect::ProcessEffect(BrickGameBase& brickGame, AffectList& affectList) {
    if (mFired) return;
    BrickGame* game = AffectArgs::GameOf(brickGame, ClassName());
    Brick* brick = AffectArgs::BrickOf(affectList);
    if (!game) return;
    if (!brick) {
        engine::Log::Error("BallThreeEffect a split needs its brick; cast without one ignored");
        return;
    }
    // Set only after the game and the brick are known, so a cast that is refused does not use up
    // the effect.
    mFired = true;
    const engine::Vec2 at = brick->Transform().localPosition;
    if (AffectArgs::FlagOf(affectList) || game->mGameState != GameState::Shootting) {
        SendHome(*game, at);
    } else {
        Split(*game, at);
    }
}

void BallThreeEffect::SendHome(BrickGame& game, engine::Vec2 from) {
    // Each cast gets its own tally, so balls still flying from an earlier cast go on counting on
    // theirs after a Reset and a new cast.
    mHoming = std::make_shared<Homing>(Homing{&game, game.gameFlag, ballNum, 0});
    const engine::Vec2 home{game.mEmissionX, game.m_BallRadius};
    for (int i = 0; i < ballNum; ++i) {
        Ball& ball = game.AcquireBall(false, false);
        ball.SetIgnoreLayer("Bricks");
        // Centred on the brick for three balls: i = 0, 1, 2 gives offsets of -30, 0 and +30.
        ball.SetPosition(from.x + HOMING_SPACING * static_cast<float>(i - 1), from.y);
        game.GainControl();
        ball.OnStopped = [homing = mHoming](Ball& landed) { OnBallStop(*homing, landed); };
        // The speed rises by one per ball, 10, 11, 12 for three, so they do not all fly at the
        // same pace.
        ball.Shoot(home, HOMING_SPEED + static_cast<float>(i));
        ball.TriggerChangeDirectionEffect(EFFECT_SECONDS);
    }
}

void BallThreeEffect::Split(BrickGame& game, engine::Vec2 at) {
    for (int i = 0; i < ballNum; ++i) {
        Ball& ball = game.AcquireBall(true, true);
        ball.SetPosition(at.x, at.y);
        // Shoot is given a point to aim at, as in SendHome, so the unit heading is added to the
        // ball's own position.
        ball.Shoot(at + GetDir(i), SPLIT_SPEED);
        ball.TriggerChangeDirectionEffect(EFFECT_SECONDS);
    }
}

void BallThreeEffect::OnBallStop(Homing& homing, Ball& ball) {
    ++homing.arrived;
    ball.SetIgnoreLayer("none");
    // Parked in the board's pool rather than switched off, so the ball can serve again.
    homing.game->RecycleBall(ball);
    // A ball of a game that has been restarted meanwhile is nobody's ball now.
    if (homing.game->gameFlag == homing.gameFlag) {
        ++homing.game->mBallCount;
        homing.game->SetBallCountText(homing.game->mBallCount, homing.game->m_BallCountExtra);
    }
    // Landings are tallied whatever game the ball came from, so control is released even when the
    // game was restarted during the flight.
    if (homing.arrived == homing.expected) homing.game->ReleaseControl();
}

float BallThreeEffect::GetAngle(int type) {
    switch (type) {
        case 0:
            return engine::Random::Range(30.0f, 60.0f);
        case 1:
            return engine::Random::Range(75.0f, 105.0f);
        case 2:
            return engine::Random::Range(120.0f, 150.0f);
        default:
            return 0.0f;
    }
}

engine::Vec2 BallThreeEffect::GetDir(int type) {
    // The cosine and sine take radians: a drawn 90 degrees becomes about 1.57 and gives a heading
    // of (0, 1).
    const float radians = GetAngle(type) * std::numbers::pi_v<float> / 180.0f;
    return {std::cos(radians), std::sin(radians)};
}

void BallThreeEffect::Reset() {
    ZeroFields();
    mFired = false;
}

}  // namespace rebound
