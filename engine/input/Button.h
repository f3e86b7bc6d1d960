#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/input/PointerHandler.h"

namespace engine {

/// A pointer handler that clicks when a press and its release both lie inside the node's rectangle.
/// Listeners run in the order they were added. A listener may add or remove listeners, itself included,
/// while a click runs: a removed one is not called any more, an added one first hears the next click.
class Button : public PointerHandler {
public:
    using ClickListener = std::function<void()>;
    using ListenerId = std::uint64_t;

    ListenerId AddClickListener(ClickListener listener);
    /// False when no listener has that id (never added, or already removed).
    bool RemoveClickListener(ListenerId id);
    void RemoveAllClickListeners();
    std::size_t ClickListenerCount() const { return mListeners.size(); }

    /// A button that is not interactable still takes presses, so they do not reach what is drawn below
    /// it, but never clicks.
    bool interactable = true;

    /// Runs the listeners as a click by the player would, if the button is interactable; for code that
    /// presses a button on the player's behalf (a guide's highlight forwarding a tap).
    void Click();

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    /// A press taken over by a drag (a list scrolling under the finger) does not click.
    void OnPointerCancel() override { mPressed = false; }
    void OnDisable() override;

private:
    struct Entry {
        ListenerId id;
        ClickListener listener;
    };

    bool Contains(Vec2 canvasPoint) const;

    std::vector<Entry> mListeners;
    ListenerId mNextId = 1;
    bool mPressed = false;
};

}  // namespace engine
