#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/NodeHandle.h"
#include "ui/animation/UIAnimationListener.h"

namespace engine {
class Node;
}

namespace rebound {

/// Relays the "pop-up enabled" moment of its node's own animation to code: its end, or a direct call of
/// OnPopUpEnable() by whatever plays the animation.
class AnimEventHandler : public UIAnimationListener {
public:
    using Callback = std::function<void()>;

    /// Every callback runs on each event, in the order added.
    std::vector<Callback> OnPopUpEnableHandle;

    void OnPopUpEnable();

    void OnAnimationEnd(UIAnimation&) override { OnPopUpEnable(); }
};

/// Methods that AnimatorEventHolder may call by name. A method registered for type T is called on every
/// component of the callback node that is a T (subclasses included), with the holder's node. Register a
/// name once per class hierarchy, or a subclass's component hears it twice.
class AnimatorMethods {
public:
    AnimatorMethods() = delete;

    /// Calls the method when the component is of the registered type; true when it was.
    using Entry = std::function<bool(engine::Component&, engine::Node&)>;

    template <typename T>
    static void Register(std::string name, void (T::*method)(engine::Node&)) {
        Add(std::move(name), [method](engine::Component& component, engine::Node& sender) {
            auto* typed = dynamic_cast<T*>(&component);
            if (typed) (typed->*method)(sender);
            return typed != nullptr;
        });
    }

    /// Calls name on every component of target that registered it; how many were called.
    static int Invoke(engine::Node& target, std::string_view name, engine::Node& sender);
    /// Forgets every registration; for tests.
    static void Reset();

private:
    static void Add(std::string name, Entry entry);
};

/// Forwards its node's animation start and end, and animation events, to named methods of the components
/// of a callback node (see AnimatorMethods). An empty name sends nothing.
class AnimatorEventHolder : public UIAnimationListener {
public:
    std::string m_OnAnimatorStart;
    std::string m_OnAnimatorEnd;
    std::string m_OnAnimatorEvent;

    void SetCallback(engine::Node* callback) { m_Callback = engine::NodeHandle(callback); }
    engine::Node* Callback() const { return m_Callback.Get(); }

    void OnAnimatorStart() { Send(m_OnAnimatorStart); }
    void OnAnimatorEnd() { Send(m_OnAnimatorEnd); }
    void OnAnimatorEvent() { Send(m_OnAnimatorEvent); }

    void OnAnimationStart(UIAnimation&) override { OnAnimatorStart(); }
    void OnAnimationEnd(UIAnimation&) override { OnAnimatorEnd(); }

private:
    void Send(const std::string& method);

    // The callback node may go before the holder; a gone one receives nothing.
    engine::NodeHandle m_Callback;
};

/// Deactivates its own node when its animation ends (or HideSelf() is called by an animation event).
class HideOnAnimatorEnd : public UIAnimationListener {
public:
    void HideSelf();

    void OnAnimationEnd(UIAnimation&) override { HideSelf(); }
};

}  // namespace rebound
