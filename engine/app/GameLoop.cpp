#include "engine/app/GameLoop.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/native/NativeBridge.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {
namespace {

// Frame times are floats: 1/30 s is a hair less than two float steps of 1/60 s, and must still give two.
constexpr double STEP_TOLERANCE = 1e-6;

}  // namespace

void GameLoop::RunFrame(float realDelta) {
    Time::BeginFrame(realDelta);
    const std::vector<InputEvent> events = mInput.Drain();
    mDispatcher.Dispatch(mScene.Root(), events);
    NativeBridge::DeliverMessages(mScene);
    RunFixedSteps();
    mScene.Update();
    RoutineScheduler::Instance().OnFrame();
    for (const System& system : mAnimationSystems) system();
    if (mDraw) mDraw();
    RoutineScheduler::Instance().OnEndOfFrame();
    mScene.FlushDestroyed();
}

void GameLoop::RunFixedSteps() {
    // Steps follow game time, so a time scale of 0 pauses physics with everything else.
    const double step = Time::FixedDeltaTime();
    mAccumulator += Time::DeltaTime();
    int steps = 0;
    while (mAccumulator + STEP_TOLERANCE >= step && steps < MAX_FIXED_STEPS_PER_FRAME) {
        mAccumulator -= step;
        ++steps;
        ++mFixedSteps;
        for (const System& system : mFixedStepSystems) system();
        mScene.FixedUpdate();
        RoutineScheduler::Instance().OnPhysicsStep();
    }
    // After a stall the time left over is dropped rather than caught up in the frames that follow.
    if (mAccumulator + STEP_TOLERANCE >= step) mAccumulator = 0.0;
}

}  // namespace engine
