#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace rebound {

/// The process-wide host of delayed calls and of routines that must run to their end whatever becomes of
/// the component that asked for them (a hidden list view, a closed dialog). The host is a component on a
/// node named "AsyncTaskScheduler" under the current scene's root, made on first use. Every operation does
/// nothing at all when there is no host: before a scene exists, and for good once the application quits.
class AsyncTaskScheduler : public engine::Component {
public:
    ~AsyncTaskScheduler() override;

    /// Calls action once, later: a delay of 0 waits for the next frame, a positive delay for that many
    /// seconds of game time; a negative or NaN delay calls it at once, before PostDelayed returns.
    static void PostDelayed(std::function<void()> action, float delaySeconds);
    /// Starts routine on the host. A given action is called once, right after the routine's last step.
    static void StartRoutineStatic(engine::Routine routine, std::function<void()> action = {});

    /// The host, made on first use; none without a current scene or once the application is quitting.
    static AsyncTaskScheduler* sInstance();
    /// Makes the host node if there is none and the application is not quitting.
    static void NotifyApplicationIsLaunching();
    /// From now on every call is ignored.
    static void NotifyApplicationIsQuitting();
    /// Forgets the host and the quitting flag; for tests.
    static void ResetForTests();

private:
    static inline AsyncTaskScheduler* _instance = nullptr;
    static inline bool sApplicationIsQuitting = false;
};

}  // namespace rebound
