#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/input/InputDispatcher.h"
#include "engine/input/InputQueue.h"

namespace engine {

class Scene;

/// One frame of the game: queued input, native messages, fixed steps of 1/60 s, Update, frame routines,
/// animations, the draw, end-of-frame routines and deferred destruction. The window and the headless runner
/// drive the very same loop; only the clock and the draw differ.
class GameLoop {
public:
    using System = std::function<void()>;

    /// More steps than this in one frame are dropped, so a slow frame cannot start a spiral of catching up.
    static constexpr int MAX_FIXED_STEPS_PER_FRAME = 5;

    explicit GameLoop(Scene& scene) : mScene(scene) {}

    Scene& GetScene() { return mScene; }
    InputQueue& Input() { return mInput; }
    InputDispatcher& Dispatcher() { return mDispatcher; }

    /// Runs at each fixed step before the scene's FixedUpdate, in the order added (physics goes here).
    void AddFixedStepSystem(System system) { mFixedStepSystems.push_back(std::move(system)); }
    /// Runs once per frame after the frame routines, in the order added.
    void AddAnimationSystem(System system) { mAnimationSystems.push_back(std::move(system)); }
    /// Draws the scene; set by the platform that runs the loop.
    void SetDraw(System draw) { mDraw = std::move(draw); }

    /// Runs one frame in which realDelta seconds passed.
    void RunFrame(float realDelta);
    /// Fixed steps run so far.
    std::uint64_t FixedStepCount() const { return mFixedSteps; }
    /// Asks the runner to end the run after this frame, as closing the window would.
    void RequestQuit() { mQuitRequested = true; }
    bool QuitRequested() const { return mQuitRequested; }

private:
    void RunFixedSteps();

    Scene& mScene;
    InputQueue mInput;
    InputDispatcher mDispatcher;
    std::vector<System> mFixedStepSystems;
    std::vector<System> mAnimationSystems;
    System mDraw;
    double mAccumulator = 0.0;
    std::uint64_t mFixedSteps = 0;
    bool mQuitRequested = false;
};

}  // namespace engine
