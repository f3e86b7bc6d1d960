/*
 * Hosts delayed callbacks and detached routines on one component, so that they outlive whoever
 * asked for them. Both entry points fetch the host through sInstance, which creates it on demand,
 * and drop the request when it returns null. Two statics drive this: the host pointer and a
 * quitting flag that blocks any new host until ResetForTests clears it.
 */
#include "services/AsyncTaskScheduler.h"

#include <utility>

#include "engine/core/Scene.h"
#include "engine/routine/ComponentRoutines.h"
#include "engine/routine/RoutineScheduler.h"

namespace rebound {
namespace {

// The action is taken by value, so the coroutine keeps its own copy; a reference would dangle once
// PostDelayed has returned.
engine::Routine CallLater(std::function<void()> action, float delaySeconds) {
    if (delaySeconds == 0.0f) {
        co_await engine::NextFrame{};
    } else if (delaySeconds > 0.0f) {
        co_await engine::WaitSeconds{delaySeconds};
    }
    action();
}

// The routine is moved into the coroutine for the same reason, and the action runs only after the
// awaited routine has finished.
engine::Routine RunThenCall(engine::Routine routine, std::function<void()> action) {
    co_await std::move(routine);
    action();
}

}  // namespace

AsyncTaskScheduler::~AsyncTaskScheduler() {
    // The host goes down with the scene when the application ends.
    if (_instance == this) NotifyApplicationIsQuitting();
}

void AsyncTaskScheduler::PostDelayed(std::function<void()> action, float delaySeconds) {
    AsyncTaskScheduler* host = sInstance();
    if (!host || !action) return;
    engine::StartRoutine(*host, CallLater(std::move(action), delaySeconds));
}

void AsyncTaskScheduler::StartRoutineStatic(engine::Routine routine, std::function<void()> action) {
    AsyncTaskScheduler* host = sInstance();
    if (!host) return;
    if (action) {
        engine::StartRoutine(*host, RunThenCall(std::move(routine), std::move(action)));
    } else {
        engine::StartRoutine(*host, std::move(routine));
    }
}

AsyncTaskScheduler* AsyncTaskScheduler::sInstance() {
    if (sApplicationIsQuitting) return nullptr;
    // This may create nothing when there is no scene, so the pointer returned below can still be
    // null.
    NotifyApplicationIsLaunching();
    return _instance;
}

void AsyncTaskScheduler::NotifyApplicationIsLaunching() {
    if (_instance || sApplicationIsQuitting) return;
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return;
    // The game has a single scene for its whole life, so the host needs no protection from scene changes.
    _instance = &scene->Root().CreateChild("AsyncTaskScheduler").AddComponent<AsyncTaskScheduler>();
}

void AsyncTaskScheduler::NotifyApplicationIsQuitting() {
    sApplicationIsQuitting = true;
    _instance = nullptr;
}

void AsyncTaskScheduler::ResetForTests() {
    _instance = nullptr;
    sApplicationIsQuitting = false;
}

}  // namespace rebound
