/*
 * Lowers the bricks after a round or by a skill and decides whether the game is won, lost or in
 * danger. MoveDownRoutine glides the bricks on screen first and shifts the grid itself afterwards,
 * so the grid rows stay unchanged while the glide runs. Results go out through OnGameOver and
 * OnGameCompleted, which hold them back while the board is not the current layer, until
 * ReplayPendingResult is called.
 */
#include <algorithm>

#include "board/BoardSound.h"
#include "board/Brick.h"
#include "board/BrickGameBase.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/routine/ComponentRoutines.h"
#include "ui/EventDispatcher.h"
#include "ui/GameEvent.h"

namespace rebound {
namespace {

constexpr int ROWS_OF_LOWER_BOARD = 10;
constexpr int SKILL_DOWN_ROWS = 5;

}  // namespace

void BrickGameBase::MoveDownBricksBySkill() {
    // Set before the routine starts, because its glide runs only in this state. Passing false
    // leaves out the round-end event and the reset of the cleared-brick count.
    mGameState = GameState::MoveDown;
    engine::StartRoutine(*this, MoveDownRoutine(false));
}

bool BrickGameBase::CheckBrickType(BrickType type) {
    return !IsPassThroughType(type);
}

int BrickGameBase::GetDownRows(bool oneRound) const {
    if (mGameMode != GameMode::Normal) return 1;
    if (!oneRound) return SKILL_DOWN_ROWS;
    // With no rows waiting above the view, there is nothing to hurry in.
    if (GridRowCount() <= mVisibleRowsTop) return 1;
    const auto rowBlocks = [this](int r) {
        for (const Brick* brick : mBricks[static_cast<std::size_t>(r)]) {
            if (brick && !brick->erased && CheckBrickType(brick->m_Type)) return true;
        }
        return false;
    };
    for (int r = 0; r < std::min(ROWS_OF_LOWER_BOARD, GridRowCount()); ++r) {
        if (rowBlocks(r)) return 1;
    }
    if (mVisibleRowsTop <= ROWS_OF_LOWER_BOARD) return 5;
    int blockingRows = 0;
    // With the ten lowest rows clear and mVisibleRowsTop at 14, rows 10 to 13 are counted: none
    // blocking gives 5 rows, one or two give 3, more give 1.
    for (int r = ROWS_OF_LOWER_BOARD; r < mVisibleRowsTop; ++r) blockingRows += rowBlocks(r) ? 1 : 0;
    if (blockingRows == 0) return 5;
    return blockingRows <= 2 ? 3 : 1;
}

engine::Routine BrickGameBase::MoveDownRoutine(bool oneRound) {
    const int d = GetDownRows(oneRound);
    const double start = engine::Time::RealTimeSinceStartup();
    const float totalDrop = static_cast<float>(d * (m_CellSize + m_Spacing));
    const int rows = GridRowCount();

    if (mGameMode == GameMode::Normal) {
        // The rows about to enter are switched on before the glide, so they slide into view with
        // the others.
        for (int r = mVisibleRowsTop; r < std::min(rows, mVisibleRowsTop + d); ++r) {
            for (Brick* brick : mBricks[static_cast<std::size_t>(r)]) {
                if (brick) brick->GetNode().SetActive(true);
            }
        }
    } else if (mGameMode == GameMode::Classic) {
        GenerateOneRowBricks(mVisibleRowsTop);
    }
    // Erased bricks keep their slots until here. They must go before the shift, which moves bricks
    // into empty slots only, and before the win check, which needs the reduced count.
    for (auto& line : mBricks) {
        for (Brick*& brick : line) {
            if (!brick || !brick->erased) continue;
            if (brick->isClearTarget) --mBrickRestCount;
            RecycleBrick(*brick);
            brick = nullptr;
        }
    }
    if (mBrickRestCount <= 0) {
        mGameState = GameState::Completed;
        OnGameCompleted();
        co_await engine::NextFrame{};
        UpdateBrickNumberMax(false);
        co_return;
    }
    UpdateBrickNumberMax(false);

    while (mGameState == GameState::MoveDown) {
        // The glide lasts a quarter of a second of real time and speeds up: after 0.125 s t is 0.5
        // and a quarter of the drop is done.
        const float t = static_cast<float>(4.0 * (engine::Time::RealTimeSinceStartup() - start));
        if (t >= 1.0f) break;
        LayoutBricks(-t * t * totalDrop, false);
        co_await engine::EndOfFrame{};
    }
    // Something else ended the move (a clearing item completed the level): its state stands.
    if (mGameState != GameState::MoveDown) co_return;

    mGameState = GameState::Aiming;
    bool lost = false;
    bool danger = false;
    for (int step = 0; step < d; ++step) {
        // Going from the bottom up empties a row before the one above moves into it, so a stack
        // descends together. A brick that cannot move also holds up those above it.
        for (int k = 1; k < rows; ++k) {
            auto& line = mBricks[static_cast<std::size_t>(k)];
            auto& below = mBricks[static_cast<std::size_t>(k - 1)];
            for (std::size_t c = 0; c < line.size(); ++c) {
                Brick* brick = line[c];
                if (!brick || below[c] || !brick->m_CanMove) continue;
                below[c] = brick;
                line[c] = nullptr;
                brick->row = k - 1;
                if (brick->IsAffectGame()) {
                    // From row 1 a brick lands in row 0, which loses the game; from row 2 it lands
                    // in row 1, which is the danger row.
                    if (k == 1) lost = true;
                    if (k == 2) danger = true;
                }
            }
        }
    }
    if (lost) {
        mGameState = GameState::GameOver;
        OnGameOver();
    } else if (danger) {
        OnDangerous();
    }
    LayoutBricks(0.0f, true);
    ShowWarining(danger);
    // Balls gained during the round join the base count here, ready for the next shot.
    mBallCount += m_CurrentRoundAddBallCount;
    m_CurrentRoundAddBallCount = 0;
    if (oneRound) {
        mCurrentRoundClearBrickCount = 0;
        EventDispatcher::TriggerEvent(GameEvent::OnRoundEndEvent);
    }
    LayoutBricks(0.0f, true);
    co_await engine::EndOfFrame{};
}

void BrickGameBase::OnDangerous() {
    engine::Log::Info("Dangerous...");
    BoardSound::Play("fail_warn");
}

void BrickGameBase::ShowWarining(bool isShow) {
    if (m_Warning) m_Warning->SetActive(isShow);
}

bool BrickGameBase::IsCurrentLayer() const {
    return !isCurrentLayer || isCurrentLayer();
}

void BrickGameBase::OnGameOver() {
    if (!IsCurrentLayer()) {
        gameOverPending = true;
        return;
    }
    EventDispatcher::TriggerEvent(GameEvent::OnGameOverEvent);
    BoardSound::Play("game_fail2");
}

void BrickGameBase::OnGameCompleted() {
    if (!IsCurrentLayer()) {
        gameWinPending = true;
        return;
    }
    // Stars and gems are settled before the event, so its listeners find them up to date. A
    // postponed win is settled when it is replayed.
    if (mGameMode == GameMode::Normal) SettleLevelWin();
    EventDispatcher::TriggerEvent(GameEvent::OnGameWinEvent);
}

void BrickGameBase::ReplayPendingResult() {
    // The loss first: its handler may clear the pending win (a revived game goes on).
    if (gameOverPending) {
        // Cleared before the call, because OnGameOver sets it again if the board is still not the
        // current layer.
        gameOverPending = false;
        OnGameOver();
    }
    if (gameWinPending) {
        gameWinPending = false;
        OnGameCompleted();
    }
}

}  // namespace rebound
