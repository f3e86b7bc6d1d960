#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/NodeHandle.h"
#include "engine/routine/Routine.h"

namespace engine {

enum class RoutineWait : std::uint8_t {
    None,
    Frame,
    PhysicsStep,
    GameSeconds,
    RealSeconds,
    EndOfFrame,
    Other
};

/// Book-keeping of one started routine.
struct RoutineTask {
    std::uint64_t id = 0;
    const void* owner = nullptr;
    // A routine bound to a node's life ends, unresumed, once the node is gone.
    NodeHandle life;
    bool bound = false;
    Routine::Handle root;
    std::coroutine_handle<> current;
    RoutineWait wait = RoutineWait::None;
    double wakeAt = 0.0;
    // The routine awaited (Other) or the physics steps to wait (PhysicsStep).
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

    /// Starts routine for owner (any address) and runs its first step now.
    RoutineHandle Start(const void* owner, Routine routine);
    /// As Start, and the routine ends without running on once the node of life is destroyed: from then on
    /// it no longer counts as running, and its frame is freed at the next phase.
    RoutineHandle StartWhileAlive(const void* owner, NodeHandle life, Routine routine);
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
    RoutineHandle StartTask(const void* owner, NodeHandle life, bool bound, Routine routine);
    RoutineTask* Find(std::uint64_t id) const;
    static bool OwnerGone(const RoutineTask& task) { return task.bound && !task.life; }
    /// Ends a task whose owner is gone; true when it did.
    bool EndIfOwnerGone(RoutineTask& task);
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
    // A task was marked finished since the last compaction.
    bool mCompactDue = false;
};

}  // namespace engine
