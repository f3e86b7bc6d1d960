/*
 * Runs a game from its set-up through each shot until the balls are back. StartGame builds the
 * board and leaves one ball waiting; the pointer handlers then drive the aiming line, and an
 * accepted release calls StartShooting. From there two routines share mBalls: LaunchRoutine sends
 * balls out, while GatherRoutine glides stopped ones to the landing point and counts them. Once
 * all are counted it completes a one-shot game or starts the move-down of the bricks. mGameState
 * decides which of these steps may act.
 */
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "board/AimingLine.h"
#include "board/Ball.h"
#include "board/BoardLevels.h"
#include "board/BoardStatistics.h"
#include "board/Brick.h"
#include "board/BrickGameBase.h"
#include "board/aiming/GuideLevels.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Text.h"
#include "engine/routine/ComponentRoutines.h"
#include "services/GameData.h"
#include "services/TimeHelper.h"
#include "ui/EventDispatcher.h"
#include "ui/GameEvent.h"

namespace rebound {
namespace {

// The launch spacing is counted in physics steps of this nominal length.
constexpr double LAUNCH_STEP_SECONDS = 0.016;
// Seconds, board units per second and board units; the arrival distance is applied to x and y
// separately.
constexpr float GATHER_SMOOTH_TIME = 0.1f;
constexpr float GATHER_MAX_SPEED = 3200.0f;
constexpr float GATHER_ARRIVE_DISTANCE = 1.0f;
constexpr int ONE_SHOOT_EMISSION_CELLS = 4;

// Critically damped approach of a target; velocity carries over between calls.
engine::Vec2 SmoothDamp(engine::Vec2 current, engine::Vec2 target, engine::Vec2& velocity, float smoothTime,
                        float maxSpeed, float dt) {
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) without calling it: a step of 0.016 s with a smooth time of 0.1 s gives
    // x = 0.32 and a decay of about 0.726.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    engine::Vec2 change = current - target;
    const engine::Vec2 originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limits the speed by limiting the distance the spring feels: with 3200 and 0.1 s, a ball
    // farther than 320 units away is pulled as if it were 320 away.
    if (change.LengthSquared() > maxChange * maxChange) change = change.Normalized() * maxChange;
    target = current - change;
    const engine::Vec2 temp = (velocity + change * omega) * dt;
    velocity = (velocity - temp * omega) * decay;
    engine::Vec2 output = target + (change + temp) * decay;
    // A positive product means the step went past the target; the ball is put on it and its
    // velocity cleared, so it does not swing back.
    if (engine::Vec2::Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        velocity = {};
    }
    return output;
}

// Only Normal mode reports a level id; the other modes send a fixed code in its place.
std::string GameLevelStatistics(GameMode mode, int levelId) {
    switch (mode) {
        case GameMode::Normal:
            return std::to_string(levelId);
        case GameMode::OneShoot:
            return "0";
        case GameMode::Classic:
            return "-1";
        default:
            return "-2";
    }
}

const char* GameModeStatistics(GameMode mode) {
    switch (mode) {
        case GameMode::Normal:
            return "1";
        case GameMode::OneShoot:
            return "3";
        case GameMode::Classic:
            return "2";
        default:
            return "0";
    }
}

}  // namespace

// An unknown id returns before anything is touched, so a running game goes on. The id must be
// stored before the second overload runs, because BuildBoard and the statistics read it from the
// member.
void BrickGameBase::StartGame(GameMode gameMode, int levelId) {
    const std::optional<BoardLevelRow> row = BoardLevels::Find(levelId);
    if (!row) {
        engine::Log::Warning("BrickGameBase no level {}; nothing started", levelId);
        return;
    }
    mCurrentLevelId = levelId;
    mCurrentLevelName = row->name;
    StartGame(gameMode, row->name);
    // The level preview belongs to the game screen, which opens it when it exists.
    engine::Log::Info("BrickGameBase level {} ready for its preview", levelId);
}

void BrickGameBase::StartGame(GameMode gameMode, const std::string& levelSheetName) {
    // Launch, gather or move-down routines left from the previous game would otherwise work on the
    // state being reset below.
    engine::StopAllRoutines(*this);
    hasTagBrick = false;
    tagBrick = nullptr;
    mBrickColliderAniCount = 0;
    mBrickBrokenAnimCount = 0;
    starToGems = 0;
    mGameMode = gameMode;
    mGameState = GameState::Ready;
    firstShoot = true;
    mRounds = 0;
    // This value stands for "no ball has landed yet" throughout the shot code.
    mRecycleX = NEGATIVE_INFINITY;
    mCurrentLevelScore = 0;
    mLevelStar = 0;
    mLevelAddStar = 0;
    mCurrentRoundClearBrickCount = 0;
    gameOverPending = false;
    gameWinPending = false;
    // A new number for each game lets AddBallInGaming and ReduceBallInGaming drop changes meant
    // for an earlier one, and lets SettleLevelWin pay once per game.
    ++gameFlag;
    mRecycleY = m_BallRadius;
    // The default launch point is the middle; BuildBoard may still move it in one-shot mode.
    mEmissionX = static_cast<float>(m_Width / 2);

    const float sideLimit = static_cast<float>(m_Width / 2);
    const float upLimit = static_cast<float>(m_CellSize) * 0.66f;
    if (m_AimingLine) m_AimingLine->Reset(m_Canvas, m_BallRadius, sideLimit, upLimit, true, false);
    if (m_GuideLine) m_GuideLine->Reset(m_Canvas, m_BallRadius, sideLimit, upLimit, true, true);

    RecycleBricks();
    mVisibleRowsTop = 0;
    mBricks.clear();
    mBrickRestCount = 0;

    // Read before the records are processed for the game start, so this game plays with the count
    // as it stood.
    m_BallCountExtra = mExtraBalls.GetExtraBallCount();
    m_CurrentRoundAddBallCount = 0;
    m_NextRoundAddBallCount = 0;
    mExtraBalls.ProcessExtraBallRecordListWhenGameStart();

    BuildBoard(levelSheetName);
    // Taken straight after the build, before any brick is removed and the rest count falls.
    totalBrick = mBrickRestCount;
    LayoutBricks(0.0f, true);
    UpdateBrickNumberMax(true);

    // Leaves a single ball waiting at mEmissionX, so this has to follow BuildBoard, which can
    // change that position.
    ClearBalls();
    AcquireBall(false, true);

    // The skin object is the id of the skin in use − 1.
    BoardStatistics::Upload103Statistics(
        "bricks_skin_use", std::to_string(GameData::GetInstance().GetInt("current_ball_skin_id", 1) - 1), "",
        GameLevelStatistics(mGameMode, mCurrentLevelId));

    SetBallCountText(mBallCount, m_BallCountExtra);
    HasGetTagBonus = 0;
    CheckTag();

    // Pointer input takes effect from here on, since the handlers ignore any state but Aiming.
    mGameState = GameState::Aiming;
    EventDispatcher::TriggerEvent(GameEvent::OnGameStartEvent);
    ShowWarining(false);
}

void BrickGameBase::BuildBoard(const std::string& levelSheetName) {
    if (mGameMode == GameMode::Normal) {
        ParseLevel(levelSheetName);
        // The bricks come from the named sheet, but the ball count and top score come from the
        // table row of mCurrentLevelId. Starting by sheet name alone therefore uses whatever id
        // was set last.
        const std::optional<BoardLevelRow> row = BoardLevels::Find(mCurrentLevelId);
        mLevelMaxScore = row ? row->maxScore : 0;
        if (row) {
            mBallCount = row->ballNum;
        } else {
            mBallCount = 1;
            engine::Log::Warning("BrickGameBase level {} has no row in the level table; playing with 1 ball",
                                 mCurrentLevelId);
        }
        return;
    }
    if (mGameMode == GameMode::Classic) {
        GenerateBricksForClassicMode();
        mBallCount = m_BallCountForClassicMode;
        return;
    }
    GenerateBricksForOneShootMode();
    const int k = engine::Random::Range(-ONE_SHOOT_EMISSION_CELLS, ONE_SHOOT_EMISSION_CELLS);
    // Shifts by whole cells, spacing included, so the launch point keeps its alignment to the cell
    // grid.
    mEmissionX += static_cast<float>(k * (m_Spacing + m_CellSize));
    mBallCount = m_BallCountForOneShootMode;
}

void BrickGameBase::ReallyStart() {
    // The first levels draw the shot they ask for; level 1 sweeps it in to catch the eye.
    if (mGameMode == GameMode::Normal && m_GuideLine && GuideLevels::HasKey(mCurrentLevelName))
        m_GuideLine->StartGuideLine(mCurrentLevelId, mEmissionX, mCurrentLevelId < 2);
    EventDispatcher::TriggerEvent(GameEvent::OnReallyStart);
    if (hasTagBrick && tagBrick) tagBrick->PlayTagEffect();
}

void BrickGameBase::OnBoardPointerDown(engine::Vec2 boardPosition) {
    if (mGameState == GameState::Aiming && m_AimingLine)
        m_AimingLine->OnPointerDown(boardPosition, mEmissionX);
}

void BrickGameBase::OnBoardDrag(engine::Vec2 boardPosition) {
    if (mGameState == GameState::Aiming && m_AimingLine) m_AimingLine->OnDrag(boardPosition, mEmissionX);
}

void BrickGameBase::OnBoardPointerUp(engine::Vec2 /*boardPosition*/) {
    if (mGameState != GameState::Aiming || !m_AimingLine) return;
    // The release position is not used; the target is the one the aiming line holds, and a release
    // it rejects leaves the game in Aiming.
    if (m_AimingLine->OnPointerUp()) StartShooting(m_AimingLine->shootTarget());
}

void BrickGameBase::StartShooting(engine::Vec2 shootTarget) {
    // Done once per game: the level clock and the begin statistics start with the first shot, not
    // when the board appears.
    if (firstShoot) {
        if (m_GuideLine) m_GuideLine->Hide();
        // Once shot, the aim guides of the first levels have been seen.
        if (mGameMode == GameMode::Normal && mCurrentLevelId >= 1 && mCurrentLevelId <= 3)
            GameData::GetInstance().SetBool("guide_id_" + std::to_string(mCurrentLevelId), false);
        firstShoot = false;
        TimeHelper::levelTime = 0;
        BoardStatistics::Upload103Statistics("bricks_game_begin", "", GameModeStatistics(mGameMode),
                                             GameLevelStatistics(mGameMode, mCurrentLevelId));
    }
    // The counts are fixed for this shot. Balls granted by AddBallInGaming while it runs change
    // the members, but not how many balls are launched or waited for.
    mShotBaseCount = mBallCount;
    mShotExtraCount = m_BallCountExtra;
    mOneShootBrickCount = 0;
    mGameState = GameState::Shootting;
    // The landing point and the recycle count of the last round must be cleared before the two
    // routines start, as both read them.
    mRecycleX = NEGATIVE_INFINITY;
    mBallRecycleCount = 0;
    mCollectingBalls = false;
    // With 10 base and 3 extra balls, 13 are launched; GatherRoutine gets the two numbers apart
    // because the label shows them apart.
    engine::StartRoutine(*this, LaunchRoutine(shootTarget, mShotBaseCount + mShotExtraCount));
    engine::StartRoutine(*this, GatherRoutine(mShotBaseCount, mShotExtraCount));
    EventDispatcher::TriggerEvent(GameEvent::OnShoottingEvent);
}

engine::Routine BrickGameBase::LaunchRoutine(engine::Vec2 target, int count) {
    // Rounded down to whole physics steps: an interval of 0.1 s is 6.25 steps and becomes 6, of
    // which the wait below takes 5.
    const int interval =
        static_cast<int>(std::floor(static_cast<double>(m_BallInterval) / LAUNCH_STEP_SECONDS));
    for (int i = 1; i <= count; ++i) {
        while (mGameState == GameState::Pause) co_await engine::NextFrame{};
        // Tested after any pause has ended; if the game has left the shooting state, the remaining
        // balls are not launched.
        if (mGameState != GameState::Shootting) co_return;
        // The ball waiting at the launch point leaves last, after count − 1 new balls. It keeps the front of
        // the list until then: balls that leave the list early give their places to the ones behind them.
        const bool waitingLeaves = i == count && !mBalls.empty() && mBalls.front()->state == BallState::Ready;
        Ball& ball = waitingLeaves ? *mBalls.front() : AcquireBall(false, true);
        ball.Shoot(target, m_BallSpeed);
        // While collecting, the remaining balls are still launched and stopped at once, without a
        // wait, because GatherRoutine needs the full number to finish the round.
        if (mCollectingBalls) {
            ball.Stop();
            continue;
        }
        // The launch step counts as the first of the interval.
        co_await engine::WaitPhysicsSteps{interval - 1};
    }
    // Hides the label once the last ball has left, unless a ball is already home and the label
    // shows the returning count.
    if (mBallRecycleCount == 0) SetBallCountText(0, 0);
}

// The first ball to stop fixes the landing point for the whole shot. Marking it delayRecycled
// makes RecycleBall keep it there, so a ball stays visible at the landing point until ClearBalls.
void BrickGameBase::OnBallStopped(Ball& ball) {
    if (mGameState != GameState::Shootting || mRecycleX != NEGATIVE_INFINITY) return;
    ball.delayRecycled = true;
    mRecycleX = ball.LocalPosition().x;
}

engine::Routine BrickGameBase::GatherRoutine(int baseCount, int extraCount) {
    while (mGameState == GameState::Shootting || mGameState == GameState::Pause) {
        // Waiting for the end of the frame lets the other work of that frame change the state,
        // which is why it is tested again right after.
        co_await engine::EndOfFrame{};
        if (mGameState != GameState::Shootting && mGameState != GameState::Pause) co_return;
        const engine::Vec2 home{mRecycleX, mRecycleY};
        const float dt = engine::Time::DeltaTime();
        // A ball that arrives leaves the list and another takes its place, so that place is looked at again.
        for (std::size_t k = 0; k < mBalls.size();) {
            Ball& ball = *mBalls[k];
            // Balls in flight or waiting are passed over, and so is a landed ball whose state is
            // DelayRecycled, which keeps it from being counted twice.
            if (ball.state != BallState::Recycling || mRecycleX == NEGATIVE_INFINITY) {
                ++k;
                continue;
            }
            const engine::Vec2 p = ball.LocalPosition();
            if (std::abs(p.x - home.x) <= GATHER_ARRIVE_DISTANCE &&
                std::abs(p.y - home.y) <= GATHER_ARRIVE_DISTANCE) {
                ++mBallRecycleCount;
                const int b = baseCount;
                const int a = m_CurrentRoundAddBallCount;
                const int n = m_NextRoundAddBallCount;
                const int r = mBallRecycleCount;
                // The label counts base and gained balls first and extras after them: with b = 10,
                // a = 2 and n = 0, the 13th ball home shows "x12 +1", while the 5th shows "x5".
                if (r > b + a) {
                    SetBallCountText(b + a + n, r - b - a);
                } else {
                    SetBallCountText(r + n, 0);
                }
                RecycleBall(ball);
                // A ball still listed after recycling is the one kept at the landing point, so the
                // walk must step past it or it would look at the same place again.
                if (ball.mListIndex >= 0) ++k;
            } else {
                if (dt > 0.0f) {
                    const engine::Vec2 next =
                        SmoothDamp(p, home, ball.mGlideVelocity, GATHER_SMOOTH_TIME, GATHER_MAX_SPEED, dt);
                    ball.SetPosition(next.x, next.y);
                }
                ++k;
            }
        }
        // Balls gained from bricks are awaited too: 10 base, 3 extra and 2 gained make 15.
        if (mBallRecycleCount != m_CurrentRoundAddBallCount + baseCount + extraCount) continue;
        ++mRounds;
        EventDispatcher::TriggerEvent(GameEvent::OnAllBallRecycleEvent);
        if (mGameMode == GameMode::OneShoot) {
            mGameState = GameState::Completed;
            OnGameCompleted();
        } else {
            // MoveDownRoutine glides only in this state, so it is set first. The launch point
            // moves to the landing point before AcquireBall, which places the next ball there.
            mGameState = GameState::MoveDown;
            mEmissionX = mRecycleX;
            ClearBalls();
            AcquireBall(false, true);
            engine::StartRoutine(*this, MoveDownRoutine(true));
        }
        co_return;
    }
}

// The first test keeps a ball from going back to the pool twice. A delayed ball changes its state
// but stays listed and out of the pool until ClearBalls lifts the delay.
void BrickGameBase::RecycleBall(Ball& ball) {
    if (ball.state == BallState::Recycled) return;
    if (ball.delayRecycled) {
        ball.state = BallState::DelayRecycled;
        return;
    }
    Unlist(ball);
    mBallPool.Recycle(ball);
    ball.state = BallState::Recycled;
}

// mListIndex is the ball's place in mBalls, or -1 when it is not listed. It makes a repeated call
// harmless and lets Unlist find the ball without a search.
void BrickGameBase::List(Ball& ball) {
    if (ball.mListIndex >= 0) return;
    ball.mListIndex = static_cast<int>(mBalls.size());
    mBalls.push_back(&ball);
}

// Takes constant time but does not keep the order: removing B from A, B, C, D leaves A, D, C.
void BrickGameBase::Unlist(Ball& ball) {
    if (ball.mListIndex < 0) return;
    // The last ball takes the place: the waiting ball at the front only leaves once nothing is left to
    // launch.
    const auto at = static_cast<std::size_t>(ball.mListIndex);
    Ball* last = mBalls.back();
    mBalls[at] = last;
    last->mListIndex = ball.mListIndex;
    mBalls.pop_back();
    // Must come last: when the ball is itself the last one, the lines above have just written its
    // old index back.
    ball.mListIndex = -1;
}

void BrickGameBase::ClearBalls() {
    // Recycling takes each ball off the list; the list is walked from a copy of its own storage.
    std::swap(mBalls, mClearingBalls);
    // With the index at -1, Unlist does nothing inside RecycleBall; otherwise it would take
    // entries from mBalls, which is empty after the swap.
    for (Ball* ball : mClearingBalls) ball->mListIndex = -1;
    for (Ball* ball : mClearingBalls) {
        // Lifts the delay of the ball kept at the landing point, so that it goes back to the pool
        // with the others.
        ball->delayRecycled = false;
        RecycleBall(*ball);
    }
    // Clearing keeps the vector's capacity, so the two lists can trade storage again next time
    // without allocating.
    mClearingBalls.clear();
}

// A ball that is not listed is not gathered or cleared by the code here. Acquiring by a brick
// raises the number GatherRoutine waits for, so such a ball has to come home as well. Without a
// template or container it throws.
Ball& BrickGameBase::AcquireBall(bool acquireByBrick, bool needAddBalls) {
    if (!m_BallTemplate || !m_BallContainer)
        throw std::logic_error("BrickGameBase::AcquireBall: no ball template or container");
    Ball& ball = mBallPool.Acquire(*m_BallTemplate, *m_BallContainer);
    ball.brickGame = this;
    ball.Init();
    ball.state = BallState::Ready;
    ball.OnStopped = [this](Ball& stopped) { OnBallStopped(stopped); };
    // The skin's own radius is only informational: every ball has the board's radius.
    ball.RefreshSKin();
    ball.SetRadius(m_BallRadius);
    // The height equals mRecycleY, so a ball waits on the same line to which the others glide
    // home.
    ball.SetPosition(mEmissionX, m_BallRadius);
    if (needAddBalls) List(ball);
    if (acquireByBrick) ++m_CurrentRoundAddBallCount;
    return ball;
}

void BrickGameBase::CollectBalls() {
    // Tells LaunchRoutine to stop the balls it has yet to send; the loop below deals with those
    // already flying.
    mCollectingBalls = true;
    // Set before any ball is stopped: OnBallStopped chooses a landing point only while there is
    // none, so the balls return to the launch point if none had landed.
    if (mRecycleX == NEGATIVE_INFINITY) mRecycleX = mEmissionX;
    for (Ball* ball : mBalls) {
        if (ball->state == BallState::Shooting) ball->Stop();
    }
}

void BrickGameBase::SetBallCountText(int count, int extra) {
    if (!m_BallCountText) return;
    engine::Node& label = m_BallCountText->GetNode();
    // A count of 0 hides the label, which LaunchRoutine uses after the last launch.
    label.SetActive(count > 0);
    // Formatting into the label's own buffer keeps its capacity, so a round's updates allocate nothing.
    std::string& text = m_BallCountText->text;
    text.clear();
    if (extra != 0) {
        fmt::format_to(std::back_inserter(text), "x{} +{}", count, extra);
    } else {
        fmt::format_to(std::back_inserter(text), "x{}", count);
    }
    // The label stands over the landing point once there is one, and over the launch point before
    // that.
    label.Transform().localPosition.x = mRecycleX == NEGATIVE_INFINITY ? mEmissionX : mRecycleX;
}

void BrickGameBase::AddBallInGaming(int num, bool isBase, int flag) {
    // A late gain is dropped, such as one with flag 4 when gameFlag is already 5; -1 applies to
    // whatever game is running.
    if (flag != -1 && flag != gameFlag) return;
    (isBase ? mBallCount : m_BallCountExtra) += num;
    SetBallCountText(mBallCount, m_BallCountExtra);
}

void BrickGameBase::ReduceBallInGaming(int num, bool isBase, int flag) {
    // Unlike AddBallInGaming, this gives -1 no special meaning: the flag has to match the current
    // game.
    if (flag != gameFlag) return;
    (isBase ? mBallCount : m_BallCountExtra) -= num;
    SetBallCountText(mBallCount, m_BallCountExtra);
}

}  // namespace rebound
