/*
 * Links engine and native code both ways: calls find a registered NativeClass by name, and
 * messages find a MessageTarget by node name. One process-wide state behind a mutex holds the
 * classes and the queue. SendMessage just queues; DeliverMessages takes the due messages out under
 * the lock and runs their handlers after releasing it, because a handler may use the bridge again
 * and a std::mutex must not be locked twice by one thread.
 */
#include "engine/native/NativeBridge.h"

#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/native/MessageTarget.h"

namespace engine {
namespace {

struct Message {
    std::string objectName;
    std::string method;
    std::string text;
    // Real seconds, counted from the delivery pass that first sees the message, not from
    // SendMessage.
    double delay = 0.0;
    // Set at the first delivery pass that sees the message: real time is read on the main thread only.
    double dueAt = -1.0;
};

struct BridgeState {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<NativeClass>, std::less<>> classes;
    // Names already logged, so a missing method that is called every frame is reported once until
    // Reset().
    std::set<std::string, std::less<>> reportedMissing;
    std::deque<Message> messages;
};

BridgeState& State() {
    static BridgeState state;
    return state;
}

MessageTarget* FindTarget(Node& node, const std::string& name) {
    // A node of the right name without a MessageTarget does not end the depth-first search; its
    // children and later namesakes can still answer.
    if (node.Name() == name) {
        if (auto* target = node.GetComponent<MessageTarget>()) return target;
    }
    for (const auto& child : node.Children()) {
        if (auto* target = FindTarget(*child, name)) return target;
    }
    return nullptr;
}

}  // namespace

void NativeBridge::RegisterClass(std::string name, std::shared_ptr<NativeClass> nativeClass) {
    BridgeState& state = State();
    std::lock_guard lock(state.mutex);
    state.classes[std::move(name)] = std::move(nativeClass);
}

void NativeBridge::Reset() {
    BridgeState& state = State();
    std::lock_guard lock(state.mutex);
    state.classes.clear();
    state.reportedMissing.clear();
    state.messages.clear();
}

NativeValue NativeBridge::CallStatic(std::string_view className, std::string_view method,
                                     const NativeArgs& args) {
    BridgeState& state = State();
    // This copy keeps the class alive through the call, even if it is replaced or Reset() runs
    // meanwhile.
    std::shared_ptr<NativeClass> nativeClass;
    {
        std::lock_guard lock(state.mutex);
        auto found = state.classes.find(className);
        if (found != state.classes.end()) nativeClass = found->second;
        if (!nativeClass || !nativeClass->HasMethod(method)) {
            std::string missing = std::string(className) + "." + std::string(method);
            if (state.reportedMissing.insert(missing).second) {
                Log::Error("NativeBridge: no native method {}", missing);
            }
            return {};
        }
    }
    // Outside the lock: a native method may send messages or call the bridge again.
    return nativeClass->Call(method, args);
}

void NativeBridge::SendMessage(std::string objectName, std::string method, std::string message,
                               double delaySeconds) {
    BridgeState& state = State();
    std::lock_guard lock(state.mutex);
    state.messages.push_back({std::move(objectName), std::move(method), std::move(message), delaySeconds});
}

void NativeBridge::DeliverMessages(Scene& scene) {
    BridgeState& state = State();
    const double now = Time::RealTimeSinceStartup();
    std::vector<Message> due;
    {
        std::lock_guard lock(state.mutex);
        for (auto it = state.messages.begin(); it != state.messages.end();) {
            // A negative dueAt means not yet timed. A delay of 0 falls due in this same pass; a
            // delay of 0.5 first seen at 10.0 falls due at 10.5.
            if (it->dueAt < 0.0) it->dueAt = now + it->delay;
            if (it->dueAt <= now) {
                due.push_back(std::move(*it));
                // Erasing in place keeps the remaining messages in order, and those due together
                // are delivered in the order they were sent.
                it = state.messages.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Messages sent while these are delivered wait for the next frame.
    for (const Message& message : due) {
        // Looked up anew for each message, as an earlier handler may have changed the tree.
        MessageTarget* target = FindTarget(scene.Root(), message.objectName);
        if (!target || !target->Receive(message.method, message.text)) {
            Log::Warning("NativeBridge: no receiver {}.{} for a native message", message.objectName,
                         message.method);
        }
    }
}

std::size_t NativeBridge::PendingMessages() {
    BridgeState& state = State();
    std::lock_guard lock(state.mutex);
    // Messages already taken out for delivery no longer count.
    return state.messages.size();
}

}  // namespace engine
