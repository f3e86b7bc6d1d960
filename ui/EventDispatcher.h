#pragma once

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace rebound {

/// A listener of the event dispatcher: a receiver and one of its methods, or a free function. Its identity
/// is the pair (receiver, method), so a listener built anew from `this` and the same handler equals the one
/// registered earlier, which is how every caller removes its listener:
///
///     EventDispatcher::RemoveEventListener(GameEvent::OnRoundEndEvent,
///                                          EventDispatcher::Func::Of<&AddBallEffect::OnRoundEnd>(this));
///
/// A receiver is identified by the address it is given as; pass the same static type when adding and
/// removing.
template <typename... Args>
class EventListener {
public:
    EventListener() = default;

    template <auto Method, typename Receiver>
    static EventListener Of(Receiver* receiver) {
        static_assert(std::is_member_function_pointer_v<decltype(Method)>, "Of<&Class::Method>(receiver)");
        EventListener listener;
        listener.mReceiver = const_cast<void*>(static_cast<const void*>(receiver));
        listener.mThunk = [](void* r, Args... args) {
            std::invoke(Method, static_cast<Receiver*>(r), args...);
        };
        listener.mIdentity = &sIdentity<Method>;
        return listener;
    }

    template <auto Function>
    static EventListener Of() {
        static_assert(std::is_invocable_v<decltype(Function), Args...>, "Of<&Function>()");
        EventListener listener;
        listener.mThunk = [](void*, Args... args) { std::invoke(Function, args...); };
        listener.mIdentity = &sIdentity<Function>;
        return listener;
    }

    explicit operator bool() const { return mThunk != nullptr; }
    void operator()(Args... args) const { mThunk(mReceiver, args...); }
    bool operator==(const EventListener& other) const {
        return mReceiver == other.mReceiver && mIdentity == other.mIdentity;
    }

private:
    using Thunk = void (*)(void*, Args...);

    // One writable byte per method names it. Distinct objects always have distinct addresses; the thunks'
    // code addresses do not, once the linker folds identical functions.
    template <auto Method>
    static inline char sIdentity = 0;

    void* mReceiver = nullptr;
    Thunk mThunk = nullptr;
    const void* mIdentity = nullptr;
};

namespace detail {

/// Event name → listener chain. A chain is never changed once stored: adding or removing stores a new one,
/// so a delivery that holds the old chain runs to its end untouched. Entries are never erased.
template <typename Func>
class ListenerChains {
public:
    using Chain = std::vector<Func>;
    using ChainPtr = std::shared_ptr<const Chain>;

    void Add(std::string_view name, const Func& listener) {
        auto it = mChains.find(name);
        if (it == mChains.end())
            it = mChains.emplace(std::string(name), std::make_shared<const Chain>()).first;
        if (!listener) return;
        auto next = std::make_shared<Chain>(*it->second);
        next->push_back(listener);
        it->second = std::move(next);
    }

    void Remove(std::string_view name, const Func& listener) {
        auto it = mChains.find(name);
        if (it == mChains.end()) return;
        const Chain& chain = *it->second;
        // The last occurrence goes, so a listener added twice and removed once keeps its earlier place.
        auto last = std::find(chain.rbegin(), chain.rend(), listener);
        if (last == chain.rend()) return;
        auto next = std::make_shared<Chain>(chain);
        next->erase(next->begin() + (std::distance(last, chain.rend()) - 1));
        it->second = std::move(next);
    }

    /// The chain stored now, or none. Copying the pointer allocates nothing.
    ChainPtr Find(std::string_view name) const {
        auto it = mChains.find(name);
        return it == mChains.end() ? nullptr : it->second;
    }

private:
    std::map<std::string, ChainPtr, std::less<>> mChains;
};

// Never destroyed: receivers that die during static destruction may still remove their listeners.
// Owner keeps the registries of dispatchers with equal listener types apart.
template <typename T, typename Owner>
T& Immortal() {
    alignas(T) static unsigned char storage[sizeof(T)];
    static T* instance = ::new (storage) T();
    return *instance;
}

}  // namespace detail

/// The game's publish/subscribe bus for events without payload, keyed by exact, case-sensitive names
/// (see GameEvent). Main thread only. A listener may add, remove or trigger during delivery: the chain
/// taken when the trigger began is delivered in full, and a nested trigger finishes first. An exception
/// from a listener ends that delivery and reaches the caller of TriggerEvent.
class EventDispatcher {
public:
    using Func = EventListener<>;

    EventDispatcher() = delete;

    /// Appends listener; adding it twice makes it run twice. An empty listener only creates the entry.
    static void AddEventListener(std::string_view eventName, const Func& listener);
    /// Removes the last occurrence of an equal listener, if any.
    static void RemoveEventListener(std::string_view eventName, const Func& listener);
    /// Calls the listeners in the order they were added. Allocates nothing.
    static void TriggerEvent(std::string_view eventName);
};

/// The same bus for events that carry one value of type T. Every payload type has its own registry, apart
/// from the plain EventDispatcher's: a name triggered here reaches only listeners added here.
template <typename T>
class EventDispatcherOf {
public:
    using Func = EventListener<const T&>;

    EventDispatcherOf() = delete;

    static void AddEventListener(std::string_view eventName, const Func& listener) {
        Chains().Add(eventName, listener);
    }
    static void RemoveEventListener(std::string_view eventName, const Func& listener) {
        Chains().Remove(eventName, listener);
    }
    static void TriggerEvent(std::string_view eventName, const T& arg) {
        const auto chain = Chains().Find(eventName);
        if (!chain) return;
        for (const Func& listener : *chain) listener(arg);
    }

private:
    static detail::ListenerChains<Func>& Chains() {
        return detail::Immortal<detail::ListenerChains<Func>, EventDispatcherOf>();
    }
};

}  // namespace rebound
