/*
 * Changes a running or lost game from outside the ball physics: freezes and unfreezes the flying
 * balls, toggles the mask, buys a revival and picks a tag brick. The game state gates the first
 * and third, so a call in the wrong state changes nothing. Revival and tagging work on the grid
 * inherited from the base board.
 */
#include "board/BrickGame.h"

#include <limits>
#include <vector>

#include "board/Ball.h"
#include "board/BoardSound.h"
#include "board/BoardStatistics.h"
#include "board/Brick.h"
#include "board/bricks/BallThreeBrick.h"
#include "board/bricks/GearBrick.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "services/GameData.h"
#include "services/GemsStatisticsHelper.h"
#include "ui/EventDispatcher.h"
#include "ui/GameEvent.h"

namespace rebound {
namespace {

constexpr int REVIVE_PRICE = 200;
constexpr int REVIVE_ROWS = 3;

}  // namespace

BrickGame::BrickGame() = default;
BrickGame::~BrickGame() = default;

void BrickGame::Pause() {
    // Only a running shot can be paused, so Resume can return to Shootting without remembering the
    // earlier state.
    if (mGameState != GameState::Shootting) return;
    mGameState = GameState::Pause;
    for (Ball* ball : mBalls) ball->Pause();
}

void BrickGame::Resume() {
    if (mGameState != GameState::Pause) return;
    mGameState = GameState::Shootting;
    for (Ball* ball : mBalls) ball->Resume();
}

void BrickGame::GainControl() {
    if (m_Mask) m_Mask->SetActive(true);
}

void BrickGame::ReleaseControl() {
    if (m_Mask) m_Mask->SetActive(false);
}

void BrickGame::Revive() {
    // Reviving only makes sense after a loss; anywhere else it would destroy bricks mid-round.
    if (mGameState != GameState::GameOver) {
        engine::Log::Warning("BrickGame Revive ignored in state {}", static_cast<int>(mGameState));
        return;
    }
    const bool normal = mGameMode == GameMode::Normal;
    BoardStatistics::Upload103Statistics("bricks_game_revive", "1", "",
                                         normal ? std::to_string(mCurrentLevelId) : "-1");
    GameData& data = GameData::GetInstance();
    data.SetGems(data.GetGems() - REVIVE_PRICE);
    GemsStatisticsHelper::GemsExpend(2, -1, normal ? mCurrentLevelId : -1);

    int reduceRow = 0;
    // The bricks come in a pooled list separate from the grid; it must go back through
    // ReleaseBrickList once the loop is done.
    BrickList& list = GetLastRowBricks(REVIVE_ROWS, reduceRow);
    constexpr int all = std::numeric_limits<int>::max();
    for (Brick* brick : list) {
        if (auto* gear = dynamic_cast<GearBrick*>(brick)) {
            gear->ForceReduceNum(all, HitType::Bomb);
            continue;
        }
        // The flag goes up before the reduction, because breaking the brick casts its clear skill,
        // which is told whether a skill hit it.
        if (auto* three = dynamic_cast<BallThreeBrick*>(brick)) three->SetHitBySkill(true);
        brick->ReduceNum(all, HitType::Bomb);
    }
    ReleaseBrickList(list);
    // The removed rows may have held the last bricks that count; then the revival ends as a win
    // instead of another aiming turn.
    if (IsAllBrickClear()) {
        mGameState = GameState::Completed;
        OnGameCompleted();
    } else {
        mGameState = GameState::Aiming;
    }
    BoardSound::Play("clear_last_row");
}

void BrickGame::CheckTag() {
    CheckLevelInTag();
}

void BrickGame::CheckLevelInTag() {
    if (mGameMode != GameMode::Normal || !isTagLevelToMark || !isTagLevelToMark(mCurrentLevelId)) return;
    std::vector<Brick*> squares;
    // Rows count from 0, so 8 to 12 are the ninth to thirteenth. A grid of 10 rows is searched in
    // rows 8 and 9 only, one of 8 rows or fewer not at all.
    for (int r = tagStartRow; r <= std::min(tagEndRow, GridRowCount() - 1); ++r) {
        for (Brick* brick : mBricks[static_cast<std::size_t>(r)]) {
            if (brick && brick->m_Type == BrickType::Square) squares.push_back(brick);
        }
    }
    if (squares.empty()) {
        engine::Log::Error(">>>9-13行不存在可标记砖块");
        return;
    }
    tagBrick =
        squares[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(squares.size()) - 1))];
    tagBrick->MakeTag();
    hasTagBrick = true;
}

}  // namespace rebound
