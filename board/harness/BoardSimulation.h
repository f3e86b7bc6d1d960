#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/BrickType.h"
#include "engine/app/GameLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Vec2.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
class Node;
}

namespace rebound {

class Ball;
class BoardScene;
class BrickGame;

/// A board in a scene of its own, run by the game loop on a fake clock: 1/60 s per frame, as fast as the
/// CPU allows. Used by the sim and dump-board commands, the board tests and the benchmarks. It keeps an
/// eye on the balls after every physics step: a ball whose centre leaves the board area has escaped, a
/// step in which a ball's centre lies inside a solid brick is an embedding.
class BoardSimulation {
public:
    static constexpr float FRAME_SECONDS = 1.0f / 60.0f;
    /// The level id under which a sheet is played.
    static constexpr int LEVEL_ID = 1;

    struct RoundResult {
        /// The round ended (the board waits for an aim again, or the game is over) before the time-out.
        bool ended = false;
        int escaped = 0;
        int embedded = 0;
        int frames = 0;
        double Seconds() const { return frames / 60.0; }
    };

    /// The board's lower-left corner on the screen canvas, centred in its height.
    static constexpr engine::Vec2 BOARD_ORIGIN{0.0f, 276.0f};

    enum class Clock { Fake, Real };
    /// Whether frames of the board are ever drawn. The commands that only report (sim, dump-board, solve)
    /// never draw one: their effects keep their timing and skip their looks, and play is the same.
    enum class Frames { Drawn, NeverDrawn };

    /// Seeds the engine's generator and resets the routines and the effect manager. With the fake clock
    /// real time advances only by RunFrame; with the real clock a window's runner drives the loop.
    explicit BoardSimulation(std::uint32_t seed, Clock clock = Clock::Fake, Frames frames = Frames::Drawn);
    ~BoardSimulation();
    BoardSimulation(const BoardSimulation&) = delete;
    BoardSimulation& operator=(const BoardSimulation&) = delete;

    /// Starts a Normal game of a sheet's text, as a level with baseBalls balls would start. Returns false
    /// and sets error when the text is not a sheet.
    bool StartLevel(const std::string& sheetText, int baseBalls, std::string* error = nullptr);
    /// Starts a Normal game of a level of the installed level table, its sheet read from the resource
    /// store. Returns false and sets error when the table has no such level or its sheet does not load.
    bool StartLevelId(int levelId, std::string* error = nullptr);
    /// Starts a game of a generated mode (Classic or OneShoot).
    void StartMode(GameMode mode);
    /// Shoots at a board position and runs frames until the round ends or timeoutSeconds pass.
    RoundResult PlayShot(engine::Vec2 target, double timeoutSeconds);
    /// Like PlayShot, but the round is cut only after stallSeconds in which no standing brick lost a point
    /// and no ball came home. A late Classic round can grind bricks of a thousand points for many minutes
    /// with one ball flying almost level; that is play, not a stall. Every cut-free stretch lowers a
    /// bounded count (the points left, the balls still out), so the round ends either way.
    RoundResult PlayShotUntilStalled(engine::Vec2 target, double stallSeconds);
    void RunFrame();

    BrickGame& Game() const;
    BoardScene& Board() const { return *mBoard; }
    engine::GameLoop& Loop() { return mLoop; }
    engine::PhysicsWorld& World() { return mWorld; }
    /// The screen canvas that holds the board.
    engine::Node& Canvas() const { return *mCanvas; }
    double SimSeconds() const { return mClock; }
    /// Physics steps in which a ball's centre lay inside a solid brick, since the last shot.
    int Embedded() const { return mEmbedded; }
    /// Balls whose centre left the board area since the last shot.
    int Escaped() const { return static_cast<int>(mEscaped.size()); }

    /// Turns the escape and embedding watch on or off (benchmarks time the game without it).
    void SetObserving(bool observing) { mObserving = observing; }
    /// Turns on the timing of physics steps (two clock reads a step, which cost as much as a small step).
    void SetTimingSteps(bool timing) { mTimingSteps = timing; }
    /// Thread CPU seconds spent in physics steps while timed: Box2D, the contact routing and every reaction
    /// of balls and bricks inside the step.
    double StepCpuSeconds() const { return mStepCpuSeconds; }

    /// Whether a board position lies strictly inside a solid brick that still stands.
    bool InsideSolidBrick(engine::Vec2 boardPosition) const;

private:
    /// Runs frames while the round goes on; keepGoing is asked before each frame with the frames run.
    template <typename KeepGoing>
    RoundResult RunShot(engine::Vec2 target, KeepGoing keepGoing);
    void Observe();

    // The world outlives the scene: colliders and bodies leave it as their nodes go.
    engine::PhysicsWorld mWorld;
    engine::Scene mScene;
    engine::GameLoop mLoop{mScene};
    engine::Node* mCanvas = nullptr;
    std::unique_ptr<BoardScene> mBoard;
    std::string mSheetText;
    bool mOwnsLevelTable = false;
    double mClock = 0.0;
    int mEmbedded = 0;
    bool mObserving = true;
    bool mTimingSteps = false;
    double mStepCpuSeconds = 0.0;
    std::vector<const Ball*> mEscaped;
};

}  // namespace rebound
