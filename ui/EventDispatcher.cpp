/*
 * Keeps the listeners without payload in one process-wide registry and runs them synchronously
 * inside TriggerEvent.
 */
#include "ui/EventDispatcher.h"

namespace rebound {
namespace {

detail::ListenerChains<EventDispatcher::Func>& Chains() {
    return detail::Immortal<detail::ListenerChains<EventDispatcher::Func>, EventDispatcher>();
}

}  // namespace

void EventDispatcher::AddEventListener(std::string_view eventName, const Func& listener) {
    Chains().Add(eventName, listener);
}

void EventDispatcher::RemoveEventListener(std::string_view eventName, const Func& listener) {
    Chains().Remove(eventName, listener);
}

void EventDispatcher::TriggerEvent(std::string_view eventName) {
    // This shared pointer keeps the chain alive while listeners replace the stored one, so the
    // loop stays valid.
    const auto chain = Chains().Find(eventName);
    if (!chain) return;
    for (const Func& listener : *chain) listener();
}

}  // namespace rebound
