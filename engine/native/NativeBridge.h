#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/native/NativeClass.h"
#include "engine/native/NativeValue.h"

namespace engine {

class Scene;

/// The game's door to the device's native classes: static calls of a named class with boxed arguments,
/// and messages from the native side to a named scene object's method. Messages may be sent from any
/// thread (and after a delay in real seconds); they are delivered on the main thread once per frame.
class NativeBridge {
public:
    NativeBridge() = delete;

    /// Makes a native class reachable under name (the platform does this at start); replaces one of
    /// the same name.
    static void RegisterClass(std::string name, std::shared_ptr<NativeClass> nativeClass);
    /// Forgets every class and every queued message; for tests.
    static void Reset();

    /// Calls a static method. A class or method that does not exist is logged once each and answers
    /// nothing: the game never depends on a native answer being there.
    static NativeValue CallStatic(std::string_view className, std::string_view method,
                                  const NativeArgs& args = {});

    /// Queues a call of method on the first scene object named objectName, due after delaySeconds of
    /// real time. Safe from any thread.
    static void SendMessage(std::string objectName, std::string method, std::string message,
                            double delaySeconds = 0.0);
    /// Delivers the due messages in the order sent to scene's objects; the main loop calls it once per
    /// frame. A message whose object or method is missing is logged and dropped.
    static void DeliverMessages(Scene& scene);
    /// Messages queued and not yet delivered.
    static std::size_t PendingMessages();
};

}  // namespace engine
