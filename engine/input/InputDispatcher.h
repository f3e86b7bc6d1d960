#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "engine/core/NodeHandle.h"
#include "engine/input/InputEvent.h"

namespace engine {

class Component;
class Node;
class PointerHandler;

/// Delivers one frame's input: pointer events to PointerHandler components by hit test, the wheel to the
/// handlers under the pointer, the back key to the back listener, the application's pause and resume to
/// their listeners (on the main thread, as part of the frame).
class InputDispatcher {
public:
    /// Canvas units the pointer must move from the press before a dragging handler takes the press over.
    static constexpr float DRAG_THRESHOLD = 24.0f;

    using BackListener = std::function<void()>;

    /// The one listener of the back key (Escape, or the system back button); empty to remove it.
    void SetBackListener(BackListener listener) { mBackListener = std::move(listener); }
    using KeyListener = std::function<void(char)>;
    /// The one listener of letter keys; empty to remove it.
    void SetKeyListener(KeyListener listener) { mKeyListener = std::move(listener); }

    using PauseListener = std::function<void()>;
    using ResumeListener = std::function<void(float pausedSeconds)>;
    /// The one listener of the application going to the background; empty to remove it.
    void SetAppPauseListener(PauseListener listener) { mPauseListener = std::move(listener); }
    /// The one listener of its return, told the real seconds it spent in the background; empty to remove it.
    void SetAppResumeListener(ResumeListener listener) { mResumeListener = std::move(listener); }
    /// Whether the last of the pause and resume events was a pause.
    bool IsAppPaused() const { return mAppPaused; }

    /// Dispatches events in order against the tree under root.
    void Dispatch(Node& root, std::span<const InputEvent> events);

private:
    void Press(Node& root, const InputEvent& event);
    void Drag(Node& root, const InputEvent& event);
    void Wheel(Node& root, const InputEvent& event);
    void AppPause();
    void AppResume();
    void Capture(PointerHandler& handler);
    /// The handler of the current press, if it is still in the tree, active and enabled.
    PointerHandler* CapturedHandler(Node& root);

    BackListener mBackListener;
    KeyListener mKeyListener;
    PauseListener mPauseListener;
    ResumeListener mResumeListener;
    bool mAppPaused = false;
    double mPausedAt = 0.0;
    // The handler of the current press; it may be destroyed before the release, so it is used only while
    // the handle to its node (which owns it) still answers.
    PointerHandler* mCaptured = nullptr;
    NodeHandle mCapturedNode;
    Vec2 mPressPosition;
};

}  // namespace engine
