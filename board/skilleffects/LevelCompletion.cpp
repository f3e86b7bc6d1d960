/*
 * Decides what follows an item's clear and carries out a delayed win. Schedule records the current
 * gameFlag as pending, blocks input and starts CompleteLater, which waits, unblocks input and
 * completes the game only if gameFlag is unchanged. That flag is what tells one game on this board
 * from the next.
 */
#include "board/skilleffects/LevelCompletion.h"

#include "board/BrickGame.h"
#include "engine/core/Node.h"
#include "engine/routine/ComponentRoutines.h"

namespace rebound {

void LevelCompletion::AfterItemClear(BrickGame& game, bool wantsMoveDown) {
    if (game.mGameState == GameState::Completed || game.mGameState == GameState::GameOver) return;
    const bool winnable = game.mGameMode == GameMode::Normal || game.mGameMode == GameMode::OneShoot;
    // An emptied board in any other mode is not won here and can still move down.
    if (winnable && game.IsAllBrickClear()) {
        Schedule(game);
    } else if (wantsMoveDown && game.mGameState == GameState::Aiming) {
        game.MoveDownBricksBySkill();
    }
}

void LevelCompletion::Schedule(BrickGame& game) {
    auto& completion = game.GetNode().GetOrAddComponent<LevelCompletion>();
    // Leaving before ShowMask keeps each GainControl paired with the single ReleaseControl of its
    // routine.
    if (completion.mPendingFlag == game.gameFlag) return;
    completion.mPendingFlag = game.gameFlag;
    ShowMask(game, true);
    engine::StartRoutine(completion, completion.CompleteLater(game, game.gameFlag));
}

bool LevelCompletion::IsPending(const BrickGame& game) {
    const auto* completion = game.GetNode().GetComponent<LevelCompletion>();
    return completion && completion->mPendingFlag == game.gameFlag;
}

void LevelCompletion::ShowMask(BrickGame& game, bool state) {
    if (state) {
        game.GainControl();
    } else {
        game.ReleaseControl();
    }
}

engine::Routine LevelCompletion::CompleteLater(BrickGame& game, int flag) {
    co_await engine::WaitSeconds{DELAY_SECONDS};
    // A paused board holds its result until the player comes back.
    while (game.gameFlag == flag && game.mGameState == GameState::Pause) co_await engine::NextFrame{};
    // A newer game may have scheduled its own win during the wait. If this routine holds flag 3
    // and the pending flag is now 4, it stays, so IsPending remains true for the newer game.
    if (mPendingFlag == flag) mPendingFlag.reset();
    // The mask comes down even for a board restarted meanwhile: nothing else would lift it.
    ShowMask(game, false);
    if (game.gameFlag != flag) co_return;
    // The game may have ended some other way during the delay, and must not be completed again.
    if (game.mGameState == GameState::Completed || game.mGameState == GameState::GameOver) co_return;
    // Set before the callback, so code run from it already sees the game as finished.
    game.mGameState = GameState::Completed;
    game.OnGameCompleted();
}

}  // namespace rebound
