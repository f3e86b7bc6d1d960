#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <new>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler& RoutineScheduler::Instance() {
    // Never destroyed: code that runs during static destruction may still stop routines here.
    alignas(RoutineScheduler) static unsigned char storage[sizeof(RoutineScheduler)];
    static RoutineScheduler* instance = ::new (storage) RoutineScheduler();
    return *instance;
}

RoutineHandle RoutineScheduler::Start(const void* owner, Routine routine) {
    return StartTask(owner, {}, false, std::move(routine));
}

RoutineHandle RoutineScheduler::StartWhileAlive(const void* owner, NodeHandle life, Routine routine) {
    return StartTask(owner, std::move(life), true, std::move(routine));
}

RoutineHandle RoutineScheduler::StartTask(const void* owner, NodeHandle life, bool bound, Routine routine) {
    if (!routine.Valid()) return {};
    std::unique_ptr<RoutineTask> task;
    if (mFreeTasks.empty()) {
        task = std::make_unique<RoutineTask>();
    } else {
        task = std::move(mFreeTasks.back());
        mFreeTasks.pop_back();
        *task = RoutineTask{};
    }
    task->id = mNextId++;
    task->owner = owner;
    task->life = std::move(life);
    task->bound = bound;
    task->root = routine.Release();
    task->root.promise().task = task.get();
    task->current = task->root;
    RoutineTask& ref = *task;
    mTasks.push_back(std::move(task));
    const RoutineHandle handle(ref.id);
    Resume(ref);
    Compact();
    return handle;
}

void RoutineScheduler::StopAll(const void* owner) {
    // No compaction during the walk: it would shift the next task into the slot just visited.
    ++mDepth;
    for (std::size_t i = 0; i < mTasks.size(); ++i) {
        RoutineTask& task = *mTasks[i];
        if (task.owner == owner && !task.finished) Stop(RoutineHandle(task.id));
    }
    --mDepth;
    Compact();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    RoutineTask* task = Find(handle.Id());
    if (!task || task->finished) return;
    // A running routine cannot be torn down under its own feet; it ends when it next suspends.
    task->finished = true;
    mCompactDue = true;
    if (task->running) return;
    // Finishing also wakes the routines that await this one: a stopped routine has ended too.
    ++mDepth;
    Finish(*task);
    --mDepth;
    Compact();
}

bool RoutineScheduler::IsRunning(std::uint64_t id) const {
    const RoutineTask* task = Find(id);
    return task && !task->finished && !OwnerGone(*task);
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(std::count_if(
        mTasks.begin(), mTasks.end(), [](const auto& t) { return !t->finished && !OwnerGone(*t); }));
}

bool RoutineScheduler::EndIfOwnerGone(RoutineTask& task) {
    if (task.finished || task.running || !OwnerGone(task)) return false;
    ++mDepth;
    Finish(task);
    --mDepth;
    return true;
}

RoutineTask* RoutineScheduler::Find(std::uint64_t id) const {
    for (const auto& task : mTasks) {
        if (task->id == id) return task.get();
    }
    return nullptr;
}

void RoutineScheduler::Suspend(Routine::Handle h, RoutineWait wait, double wakeAt, std::uint64_t waitFor) {
    RoutineTask* task = h.promise().task;
    task->current = h;
    task->wait = wait;
    task->wakeAt = wakeAt;
    task->waitFor = waitFor;
    switch (wait) {
        // Due at the step whose tick passes this one: waitFor steps on, the next step at the least.
        case RoutineWait::PhysicsStep:
            task->suspendedTick = mStepTick + (waitFor > 1 ? waitFor - 1 : 0);
            break;
        case RoutineWait::EndOfFrame:
            task->suspendedTick = mEndTick;
            break;
        // Counted in the main loop's frames, so a wait made anywhere in frame N (input, Update, a resumed
        // routine) is first due in frame N + 1.
        default:
            task->suspendedTick = Time::FrameCount();
            break;
    }
}

void RoutineScheduler::Resume(RoutineTask& task) {
    // Its frame may point into a component that is gone: it is freed, never resumed.
    if (EndIfOwnerGone(task)) return;
    ++mDepth;
    task.running = true;
    task.wait = RoutineWait::None;
    task.current.resume();
    task.running = false;
    // Finishing may wake waiters and free frames whose destructors stop routines; the task list must not be
    // compacted under them.
    if (task.finished || task.root.done()) Finish(task);
    --mDepth;
}

void RoutineScheduler::Finish(RoutineTask& task) {
    task.finished = true;
    mCompactDue = true;
    if (task.root) {
        if (task.root.done() && task.root.promise().error) {
            try {
                std::rethrow_exception(task.root.promise().error);
            } catch (const std::exception& e) {
                Log::Error("RoutineScheduler routine {} ended with an exception: {}", task.id, e.what());
            } catch (...) {
                Log::Error("RoutineScheduler routine {} ended with an unknown exception", task.id);
            }
        }
        task.root.destroy();
        task.root = {};
    }
    // Routines waiting for this one continue at once, in the same frame.
    for (std::size_t i = 0; i < mTasks.size(); ++i) {
        RoutineTask& other = *mTasks[i];
        if (!other.finished && !other.running && other.wait == RoutineWait::Other &&
            other.waitFor == task.id) {
            Resume(other);
        }
    }
}

template <typename Ready>
void RoutineScheduler::RunPhase(RoutineWait wait, std::uint64_t tick, Ready ready) {
    for (std::size_t i = 0; i < mTasks.size(); ++i) {
        RoutineTask& task = *mTasks[i];
        if (EndIfOwnerGone(task)) continue;
        if (task.finished || task.running || task.wait != wait || task.suspendedTick >= tick) continue;
        if (ready(task)) Resume(task);
    }
}

void RoutineScheduler::OnPhysicsStep() {
    const std::uint64_t tick = ++mStepTick;
    RunPhase(RoutineWait::PhysicsStep, tick, [](const RoutineTask&) { return true; });
    Compact();
}

void RoutineScheduler::OnFrame() {
    const std::uint64_t tick = Time::FrameCount();
    const double gameNow = Time::GameTime();
    const double realNow = Time::RealTimeSinceStartup();
    for (std::size_t i = 0; i < mTasks.size(); ++i) {
        RoutineTask& task = *mTasks[i];
        if (EndIfOwnerGone(task)) continue;
        if (task.finished || task.running || task.suspendedTick >= tick) continue;
        const bool due = (task.wait == RoutineWait::Frame) ||
                         (task.wait == RoutineWait::GameSeconds && gameNow >= task.wakeAt) ||
                         (task.wait == RoutineWait::RealSeconds && realNow >= task.wakeAt);
        if (due) Resume(task);
    }
    Compact();
}

void RoutineScheduler::OnEndOfFrame() {
    const std::uint64_t tick = ++mEndTick;
    RunPhase(RoutineWait::EndOfFrame, tick, [](const RoutineTask&) { return true; });
    Compact();
}

void RoutineScheduler::Compact() {
    // Most phases end no routine: the list is only walked when one has finished.
    if (mDepth > 0 || !mCompactDue) return;
    mCompactDue = false;
    // Finished records are kept for reuse, so a warm scheduler starts routines without allocating.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < mTasks.size(); ++i) {
        if (mTasks[i]->finished) {
            mFreeTasks.push_back(std::move(mTasks[i]));
        } else {
            if (kept != i) mTasks[kept] = std::move(mTasks[i]);
            ++kept;
        }
    }
    mTasks.resize(kept);
}

void RoutineScheduler::Reset() {
    for (auto& task : mTasks) {
        if (task->root && !task->running) task->root.destroy();
        task->root = {};
        task->finished = true;
    }
    mCompactDue = true;
    Compact();
}

// ---- awaiters ----

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        p.task->current = p.continuation;
        return p.continuation;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    RoutineTask* task = parent.promise().task;
    child.promise().task = task;
    child.promise().continuation = parent;
    task->current = child;
    return child;
}

bool RoutineHandle::IsRunning() const {
    return RoutineScheduler::Instance().IsRunning(mId);
}

bool RoutineHandle::Awaiter::await_ready() const noexcept {
    return !RoutineScheduler::Instance().IsRunning(id);
}

void RoutineHandle::Awaiter::await_suspend(Routine::Handle h) noexcept {
    RoutineScheduler::Instance().Suspend(h, RoutineWait::Other, 0.0, id);
}

void NextFrame::await_suspend(Routine::Handle h) noexcept {
    RoutineScheduler::Instance().Suspend(h, RoutineWait::Frame);
}

void NextPhysicsStep::await_suspend(Routine::Handle h) noexcept {
    RoutineScheduler::Instance().Suspend(h, RoutineWait::PhysicsStep);
}

void WaitPhysicsSteps::await_suspend(Routine::Handle h) noexcept {
    RoutineScheduler::Instance().Suspend(h, RoutineWait::PhysicsStep, 0.0, static_cast<std::uint64_t>(steps));
}

void WaitSeconds::await_suspend(Routine::Handle h) noexcept {
    RoutineScheduler::Instance().Suspend(h, RoutineWait::GameSeconds, Time::GameTime() + seconds);
}

void WaitRealSeconds::await_suspend(Routine::Handle h) noexcept {
    RoutineScheduler::Instance().Suspend(h, RoutineWait::RealSeconds, Time::RealTimeSinceStartup() + seconds);
}

void EndOfFrame::await_suspend(Routine::Handle h) noexcept {
    RoutineScheduler::Instance().Suspend(h, RoutineWait::EndOfFrame);
}

}  // namespace engine
