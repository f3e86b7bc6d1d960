/*
 * Lends balls to the game it is cast in and, unless round is negative, takes them back once their
 * rounds are used up. ProcessEffect copies the parameters and the game's flag into run state, then
 * grants at once or, during a shot, leaves a promise that OnRoundEndEvent pays. The same handler
 * counts the rounds down and ends in ClearEffect, which the game-over and game-win events also
 * reach.
 */
#include "board/skilleffects/AddBallEffect.h"

#include <algorithm>

#include "board/BoardSound.h"
#include "board/BrickGameBase.h"
#include "board/skilleffects/EffectType.h"
#include "ui/EventDispatcher.h"
#include "ui/GameEvent.h"

namespace rebound {

AddBallEffect::AddBallEffect(std::string_view param) : EffectBase(static_cast<int>(EffectType::AddBall)) {
    InitParam(param);
    EventDispatcher::AddEventListener(GameEvent::OnRoundEndEvent,
                                      EventDispatcher::Func::Of<&AddBallEffect::OnRoundEndEvent>(this));
    EventDispatcher::AddEventListener(GameEvent::OnGameOverEvent,
                                      EventDispatcher::Func::Of<&AddBallEffect::OnGameEndEvent>(this));
    EventDispatcher::AddEventListener(GameEvent::OnGameWinEvent,
                                      EventDispatcher::Func::Of<&AddBallEffect::OnGameEndEvent>(this));
}

// The listeners are bound to this object's address, so they have to be removed before it goes.
AddBallEffect::~AddBallEffect() {
    EventDispatcher::RemoveEventListener(GameEvent::OnRoundEndEvent,
                                         EventDispatcher::Func::Of<&AddBallEffect::OnRoundEndEvent>(this));
    EventDispatcher::RemoveEventListener(GameEvent::OnGameOverEvent,
                                         EventDispatcher::Func::Of<&AddBallEffect::OnGameEndEvent>(this));
    EventDispatcher::RemoveEventListener(GameEvent::OnGameWinEvent,
                                         EventDispatcher::Func::Of<&AddBallEffect::OnGameEndEvent>(this));
}

std::vector<EffectBase::IntField> AddBallEffect::Fields() {
    return {{"ballNum", &ballNum}, {"round", &round}, {"isBase", &isBase}};
}

void AddBallEffect::ProcessEffect(BrickGameBase& brickGame, AffectList&) {
    if (mFired) return;
    mFired = true;
    mBrickGame = &brickGame;
    mRoundLeft = round;
    mBallNum = ballNum;
    mGameFlag = brickGame.gameFlag;
    // A negative round counts as cleared from the start, so neither the countdown nor a game end
    // takes these balls back.
    mCleared = round < 0;
    if (brickGame.mGameState == GameState::Shootting) {
        brickGame.m_NextRoundAddBallCount += mBallNum;
        mDue = true;
        // The round end that pays the promise also counts one round down, so one is added here:
        // with round 2 the counter reads 3, 2, 1 and the balls are taken at the third round end,
        // after two full rounds of use.
        ++mRoundLeft;
    } else {
        Grant();
    }
    BoardSound::Play("get_item");
}

void AddBallEffect::Grant() {
    mBrickGame->AddBallInGaming(mBallNum, isBase == 1, mGameFlag);
    mGranted = true;
}

void AddBallEffect::OnRoundEndEvent() {
    if (!mFired || !mBrickGame) return;
    // Rounds of a newer game are not this effect's rounds: its balls belonged to the game it was cast in.
    if (mBrickGame->gameFlag != mGameFlag) return;
    if (mDue) {
        mDue = false;
        if (mBallNum > 0) {
            // Each brick takes back only its own promise, so two bricks passed in one shot both pay out.
            mBrickGame->m_NextRoundAddBallCount = std::max(0, mBrickGame->m_NextRoundAddBallCount - mBallNum);
            Grant();
        }
    }
    if (mCleared) return;
    const int before = mRoundLeft--;
    // Tests the count from before the decrement: 1 means the last round has just ended, and a
    // round of 0 cast outside a shot also stops here, at its first round end.
    if (before < 2) ClearEffect();
}

void AddBallEffect::OnGameEndEvent() {
    ClearEffect();
}

void AddBallEffect::ClearEffect() {
    if (mCleared) return;
    mCleared = true;
    // Balls still only promised were never given, so there is nothing to take.
    if (mGranted && mBrickGame) mBrickGame->ReduceBallInGaming(mBallNum, isBase == 1, mGameFlag);
}

void AddBallEffect::Reset() {
    ZeroFields();
    mFired = mDue = mGranted = mCleared = false;
    mRoundLeft = mBallNum = mGameFlag = 0;
    mBrickGame = nullptr;
}

}  // namespace rebound
