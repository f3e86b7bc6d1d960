/*
 * Plays shots on a real board from code and measures how they went. The constructor resets the
 * shared engine state, builds the board and hooks two systems into the loop, one that steps the
 * physics and one that watches the balls. A game must be started before a shot, since a shot needs
 * a board that is aiming; the shot then runs frame after frame until the round ends or its own
 * limit cuts it. The watch fills the escape and embedding records that the shot returns.
 */
#include "board/harness/BoardSimulation.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <stdexcept>
#include <string>

#include "board/Ball.h"
#include "board/BoardLevels.h"
#include "board/BoardScene.h"
#include "board/Brick.h"
#include "board/BrickGame.h"
#include "board/LevelSheet.h"
#include "board/effects/CollideEffectManager.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Canvas.h"
#include "engine/routine/RoutineScheduler.h"
#include "ui/ResourceManager.h"

namespace rebound {
namespace {

constexpr const char* SHEET_NAME = "sim";
constexpr float INSIDE_MARGIN = 0.01f;

double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// std::floor for the cell of a board position, without the library call: a board position is far inside
// the range of int.
int FloorToInt(float v) {
    // The cast cuts toward zero: −0.3 becomes 0, which is above −0.3, so the result is −1; 3.7
    // gives 3.
    const int truncated = static_cast<int>(v);
    return static_cast<float>(truncated) > v ? truncated - 1 : truncated;
}

bool InsideShape(const engine::ColliderShape& shape, engine::Vec2 p) {
    if (shape.kind == engine::ColliderShape::Kind::Circle) {
        return (p - shape.center).Length() < shape.radius - INSIDE_MARGIN;
    }
    // Convex outline of either winding: inside when p is on the same side of every edge, clear of it.
    int sign = 0;
    for (int i = 0; i < shape.pointCount; ++i) {
        const engine::Vec2 a = shape.points[static_cast<std::size_t>(i)];
        const engine::Vec2 b = shape.points[static_cast<std::size_t>((i + 1) % shape.pointCount)];
        const engine::Vec2 edge = b - a;
        // Cross product over edge length is the signed distance from the edge's line. The floor of
        // 1e-6 keeps two equal points from dividing by zero; such an edge has distance 0 and
        // yields false.
        const float distance = engine::Vec2::Cross(edge, p - a) / std::max(edge.Length(), 1e-6f);
        if (std::abs(distance) < INSIDE_MARGIN) return false;
        const int s = distance > 0.0f ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return sign != 0;
}

}  // namespace

BoardSimulation::BoardSimulation(std::uint32_t seed, Clock clock, Frames frames) {
    // Before the board is built, so that no effect starts with its looks.
    mScene.SetNeverDrawn(frames == Frames::NeverDrawn);
    engine::RoutineScheduler::Instance().Reset();
    engine::Time::Reset();
    // The clock reads a member of this object, which is why the destructor must take it out again.
    if (clock == Clock::Fake) engine::Time::SetRealClock([this] { return mClock; });
    // Seeded before the board exists, so that draws made while building it already follow from the
    // seed.
    engine::Random::InitState(seed);
    CollideEffectManager::Reset();
    engine::Scene::SetCurrent(&mScene);
    mCanvas = &engine::Canvas::CreateScreenCanvas(mScene.Root(), "BoardCanvas").GetNode();
    mBoard = std::make_unique<BoardScene>(*mCanvas, mWorld, BOARD_ORIGIN);
    CollideEffectManager::Instance().Init(Game());
    mLoop.AddFixedStepSystem([this] {
        if (!mTimingSteps) {
            mWorld.Step(engine::Time::FixedDeltaTime());
            return;
        }
        const double start = ThreadCpuSeconds();
        mWorld.Step(engine::Time::FixedDeltaTime());
        mStepCpuSeconds += ThreadCpuSeconds() - start;
    });
    // Registered after the stepping system, because Observe judges the positions a step leaves
    // behind.
    mLoop.AddFixedStepSystem([this] {
        if (mObserving) Observe();
    });
}

BoardSimulation::~BoardSimulation() {
    engine::RoutineScheduler::Instance().Reset();
    CollideEffectManager::Reset();
    // The level table of a sheet game was this simulation's own; a content table installed by others stays.
    if (mOwnsLevelTable) BoardLevels::Reset();
    engine::Time::SetRealClock({});
    if (engine::Scene::Current() == &mScene) engine::Scene::SetCurrent(nullptr);
    engine::PhysicsWorld* world = &mWorld;
    if (engine::PhysicsWorld::Current() == world) engine::PhysicsWorld::SetCurrent(nullptr);
}

BrickGame& BoardSimulation::Game() const {
    return mBoard->Game();
}

bool BoardSimulation::StartLevel(const std::string& sheetText, int baseBalls, std::string* error) {
    // A text that fails to parse returns here, before the stored sheet, the level table or the
    // running game is touched.
    if (!LevelSheet::Parse(sheetText, Game().m_Cols, error)) return false;
    mSheetText = sheetText;
    Game().sheetSource = [this](const std::string&) { return std::optional<std::string>(mSheetText); };
    mOwnsLevelTable = true;
    // Replaces the whole table with one row, so StartLevelId then finds no level but LEVEL_ID
    // until another table is installed.
    BoardLevels::Install([baseBalls](int levelId) -> std::optional<BoardLevelRow> {
        if (levelId != LEVEL_ID) return std::nullopt;
        return BoardLevelRow{LEVEL_ID, SHEET_NAME, baseBalls, 0};
    });
    Game().StartGame(GameMode::Normal, LEVEL_ID);
    Game().ReallyStart();
    return true;
}

bool BoardSimulation::StartLevelId(int levelId, std::string* error) {
    const std::optional<BoardLevelRow> row = BoardLevels::Find(levelId);
    if (!row) {
        if (error) *error = "the level table has no level " + std::to_string(levelId);
        return false;
    }
    try {
        // A trial load whose result is dropped: a sheet that does not load becomes an error
        // message here, before a new game is started. Exceptions not derived from
        // std::runtime_error pass through to the caller.
        ResourceManager::LoadSheet(row->name);
    } catch (const std::runtime_error& e) {
        if (error) *error = "level " + std::to_string(levelId) + " sheet " + row->name + ": " + e.what();
        return false;
    }
    // Drops the source a former StartLevel may have left, which would answer with its old text for
    // this level too.
    Game().sheetSource = {};
    Game().StartGame(GameMode::Normal, levelId);
    Game().ReallyStart();
    return true;
}

void BoardSimulation::StartMode(GameMode mode) {
    Game().StartGame(mode, "");
    Game().ReallyStart();
}

void BoardSimulation::RunFrame() {
    // Moved before the loop runs, so fake real time read inside the frame already includes it.
    mClock += FRAME_SECONDS;
    mLoop.RunFrame(FRAME_SECONDS);
}

template <typename KeepGoing>
BoardSimulation::RoundResult BoardSimulation::RunShot(engine::Vec2 target, KeepGoing keepGoing) {
    RoundResult result;
    // Cleared ahead of the state check: a shot refused because the board is not aiming returns
    // zeros with ended = false, and Embedded and Escaped read zero too.
    mEmbedded = 0;
    mEscaped.clear();
    BrickGame& game = Game();
    if (game.mGameState != GameState::Aiming) return result;
    game.StartShooting(target);
    const auto running = [&game] {
        return game.mGameState == GameState::Shootting || game.mGameState == GameState::Pause ||
               game.mGameState == GameState::MoveDown;
    };
    while (running() && keepGoing(result.frames)) {
        RunFrame();
        ++result.frames;
    }
    // False when keepGoing cut the round. The board then stays in mid-round, so the next shot
    // returns at once unless more frames or a new game bring it back to aiming.
    result.ended = !running();
    result.escaped = Escaped();
    result.embedded = mEmbedded;
    return result;
}

BoardSimulation::RoundResult BoardSimulation::PlayShot(engine::Vec2 target, double timeoutSeconds) {
    // Rounded up to whole frames: 10 s give 600, 0.02 s give 2.
    const int maxFrames = static_cast<int>(std::ceil(timeoutSeconds / FRAME_SECONDS));
    return RunShot(target, [maxFrames](int frames) { return frames < maxFrames; });
}

BoardSimulation::RoundResult BoardSimulation::PlayShotUntilStalled(engine::Vec2 target, double stallSeconds) {
    const int stallFrames = static_cast<int>(std::ceil(stallSeconds / FRAME_SECONDS));
    const BrickGame& game = Game();
    const auto pointsLeft = [&game] {
        long long points = 0;
        for (int r = 0; r < game.GridRowCount(); ++r) {
            for (int c = 0; c < game.m_Cols; ++c) {
                const Brick* brick = game.BrickAt(r, c);
                if (brick && !brick->erased && brick->m_Number > 0) points += brick->m_Number;
            }
        }
        return points;
    };
    long long fewestPoints = pointsLeft();
    // The shot starts the count of balls home from zero.
    int mostHome = 0;
    int lastProgress = 0;
    // With 5 s, or 300 frames, and the last progress noted at 120, the round is cut once 420
    // frames have run.
    return RunShot(target, [&](int frames) {
        const long long points = pointsLeft();
        // Only new lows and highs count: a count that merely wobbles could keep a round going for ever.
        if (points < fewestPoints || game.mBallRecycleCount > mostHome) {
            fewestPoints = std::min(fewestPoints, points);
            mostHome = std::max(mostHome, game.mBallRecycleCount);
            lastProgress = frames;
        }
        return frames - lastProgress < stallFrames;
    });
}

bool BoardSimulation::InsideSolidBrick(engine::Vec2 p) const {
    const BrickGame& game = Game();
    const float pitch = static_cast<float>(game.m_CellSize + game.m_Spacing);
    const float halfPitch = 0.5f * pitch;
    // With padding 10 and pitch 100, x = 5 gives −0.05 and so column −1, not 0; a ball just off
    // the grid is still checked against the border cells next to it.
    const int col = FloorToInt((p.x - static_cast<float>(game.m_Padding)) / pitch);
    const int row = FloorToInt((p.y - static_cast<float>(game.m_Padding)) / pitch);
    // Thousands of balls are watched after every step: the neighbourhood is clipped to the grid once, and
    // most balls fly where no row holds a brick at all.
    const int rowLow = std::max(row - 1, 0);
    const int rowHigh = std::min(row + 1, game.GridRowCount() - 1);
    const int colLow = std::max(col - 1, 0);
    const int colHigh = std::min(col + 1, game.m_Cols - 1);
    std::optional<engine::Vec2> world;
    for (int r = rowLow; r <= rowHigh; ++r) {
        const std::vector<Brick*>& line = game.mBricks[static_cast<std::size_t>(r)];
        const int lineHigh = std::min(colHigh, static_cast<int>(line.size()) - 1);
        for (int c = colLow; c <= lineHigh; ++c) {
            Brick* brick = line[static_cast<std::size_t>(c)];
            if (!brick || brick->erased) continue;
            // A brick neither turned nor grown fits in its cell, around its centre: a ball half a pitch or
            // more from that centre along either axis cannot lie inside it. On a packed board most balls
            // fly beside bricks, so this spares the exact test for all but the brick under the ball.
            const engine::RectTransform& t = brick->GetNode().Transform();
            const engine::Vec2 offset = p - t.localPosition;
            if ((std::abs(offset.x) >= halfPitch || std::abs(offset.y) >= halfPitch) &&
                t.localRotation == 0.0f && t.localScale.x <= 1.0f && t.localScale.y <= 1.0f) {
                continue;
            }
            const engine::Collider2D* collider = brick->GetCollider();
            if (!collider || collider->IsTrigger() || !collider->IsActiveAndEnabled()) continue;
            if (!brick->GetNode().ActiveInHierarchy()) continue;
            // From board position to world to the brick's own space, so the shape test holds for
            // turned and scaled bricks. The world point is worked out once, for the first brick
            // that needs it.
            if (!world) world = game.m_BrickContainer->Transform().LocalToWorld(p);
            if (InsideShape(collider->LocalShape(), t.WorldToLocal(*world))) return true;
        }
    }
    return false;
}

void BoardSimulation::Observe() {
    const BrickGame& game = Game();
    const float w = static_cast<float>(game.m_Width);
    const float h = static_cast<float>(game.m_Height);
    bool embedded = false;
    for (const Ball* ball : game.mBalls) {
        if (ball->state != BallState::Shooting) continue;
        const engine::Vec2 p = ball->LocalPosition();
        // The list holds each ball once per shot, even if it stays outside or returns and leaves
        // again; a centre exactly on the border is still in.
        if ((p.x < 0.0f || p.x > w || p.y < 0.0f || p.y > h) &&
            std::find(mEscaped.begin(), mEscaped.end(), ball) == mEscaped.end()) {
            mEscaped.push_back(ball);
        }
        embedded = embedded || InsideSolidBrick(p);
    }
    // Counts steps, not balls: three balls inside bricks in one step add 1, one ball inside for
    // four steps adds 4. That is why the loop can skip further brick tests once one ball is found.
    if (embedded) ++mEmbedded;
}

}  // namespace rebound
