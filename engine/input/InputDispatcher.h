#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "engine/input/InputEvent.h"

namespace engine {

class Component;
class Node;
class PointerHandler;

/// Delivers one frame's input: pointer events to PointerHandler components by hit test, the back key to
/// the back listener.
class InputDispatcher {
public:
    using BackListener = std::function<void()>;

    /// The one listener of the back key (Escape, or the system back button); empty to remove it.
    void SetBackListener(BackListener listener) { mBackListener = std::move(listener); }
    using KeyListener = std::function<void(char)>;
    /// The one listener of letter keys; empty to remove it.
    void SetKeyListener(KeyListener listener) { mKeyListener = std::move(listener); }

    /// Dispatches events in order against the tree under root.
    void Dispatch(Node& root, std::span<const InputEvent> events);

private:
    void Press(Node& root, const InputEvent& event);
    /// The handler of the current press, if it is still in the tree, active and enabled.
    PointerHandler* CapturedHandler(Node& root);

    BackListener mBackListener;
    KeyListener mKeyListener;
    // The handler of the current press, kept as an identity only: it may be destroyed before the release.
    const Component* mCaptured = nullptr;
    std::uint64_t mCapturedSerial = 0;
    Vec2 mPressPosition;
};

}  // namespace engine
