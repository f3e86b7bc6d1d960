#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

enum class RoutineWait : std::uint8_t { None, Frame, PhysicsStep, GameSeconds, RealSeconds, EndOfFrame, Other };

/// Book-keeping of one started routine.
struct RoutineTask {
    std::uint64_t id = 0;
    const void* owner = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> current;
    RoutineWait wait = RoutineWait::None;
    double wakeAt = 0.0;
    std::uint64_t waitFor = 0;
    std::uint64_t suspendedTick = 0;
    bool running = false;
    bool finished = false;
};

/// Steps every started routine at the phase it waits for. The main loop calls the phase functions;
/// a routine's first step runs inside Start. Resuming allocates nothing.
class RoutineScheduler {
public:
    static RoutineScheduler& Instance();

    /// Starts routine for owner (any address; Component uses itself) and runs its first step now.
    RoutineHandle Start(const void* owner, Routine routine);
    /// Stops every routine of owner. A routine that is running stops when it next suspends.
    void StopAll(const void* owner);
    void Stop(RoutineHandle handle);
    bool IsRunning(std::uint64_t id) const;
    std::size_t Count() const;

    void OnPhysicsStep();
    /// Resumes the routines due in this frame. Frames are counted by Time::BeginFrame: call it first, or
    /// routines waiting for a frame or for seconds never come due.
    void OnFrame();
    void OnEndOfFrame();
    /// Stops everything; for tests and shutdown.
    void Reset();

    // Used by the awaiters.
    void Suspend(Routine::Handle h, RoutineWait wait, double wakeAt = 0.0, std::uint64_t waitFor = 0);

private:
    RoutineScheduler();
    RoutineTask* Find(std::uint64_t id) const;
    void Resume(RoutineTask& task);
    void Finish(RoutineTask& task);
    void Compact();
    template <typename Ready>
    void RunPhase(RoutineWait wait, std::uint64_t tick, Ready ready);

    std::vector<std::unique_ptr<RoutineTask>> mTasks;
    std::vector<std::unique_ptr<RoutineTask>> mFreeTasks;
    std::uint64_t mNextId = 1;
    std::uint64_t mStepTick = 1;
    std::uint64_t mEndTick = 1;
    int mDepth = 0;
};

}  // namespace engine
