/*
 * Connects animation events to game code: by registered callbacks, by method name, or by hiding
 * the node. Named methods sit in one process-wide map from name to entries; Send resolves the
 * callback node, then Invoke offers each of its components to each entry under that name. A name
 * must be registered before its event fires, or the event ends in a warning.
 */
#include "ui/AnimEvents.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace rebound {
namespace {

using MethodMap = std::map<std::string, std::vector<AnimatorMethods::Entry>, std::less<>>;

// Built on first use, so a registration made during static initialisation finds the map ready.
MethodMap& Registry() {
    static MethodMap sMethods;
    return sMethods;
}

}  // namespace

void AnimEventHandler::OnPopUpEnable() {
    // A snapshot: a callback may register more callbacks.
    const std::vector<Callback> callbacks = OnPopUpEnableHandle;
    for (const Callback& callback : callbacks) {
        if (callback) callback();
    }
}

void AnimatorMethods::Add(std::string name, Entry entry) {
    Registry()[std::move(name)].push_back(std::move(entry));
}

int AnimatorMethods::Invoke(engine::Node& target, std::string_view name, engine::Node& sender) {
    auto it = Registry().find(name);
    if (it == Registry().end()) return 0;
    // Copies: a method may register more methods or add components to the target.
    const std::vector<Entry> entries = it->second;
    std::vector<engine::Component*> components;
    for (const auto& component : target.Components()) components.push_back(component.get());
    // Two matching components with one entry give 2; one component matching two entries also gives
    // 2.
    int called = 0;
    for (engine::Component* component : components) {
        for (const Entry& entry : entries) {
            if (entry(*component, sender)) ++called;
        }
    }
    return called;
}

void AnimatorMethods::Reset() {
    Registry().clear();
}

void AnimatorEventHolder::Send(const std::string& method) {
    if (method.empty()) return;
    engine::Node* callback = m_Callback.Get();
    if (!callback) return;
    if (AnimatorMethods::Invoke(*callback, method, GetNode()) == 0) {
        engine::Log::Warning("AnimatorEventHolder {}: no component of {} has the method {}", GetNode().Name(),
                             callback->Name(), method);
    }
}

void HideOnAnimatorEnd::HideSelf() {
    GetNode().SetActive(false);
}

}  // namespace rebound
