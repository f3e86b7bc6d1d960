#pragma once

#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

/// Input in arrival order, filled by the platform (or a test, or a script) and drained once per frame,
/// so a press and a release inside one frame are both delivered, in order.
class InputQueue {
public:
    void PushPointerDown(Vec2 canvasPosition) { Push(InputKind::PointerDown, canvasPosition); }
    void PushPointerDrag(Vec2 canvasPosition) { Push(InputKind::PointerDrag, canvasPosition); }
    void PushPointerUp(Vec2 canvasPosition) { Push(InputKind::PointerUp, canvasPosition); }
    void PushBack() { Push(InputKind::Back); }
    /// A letter key, 'a' … 'z' (debug shortcuts).
    void PushKey(char key) { Push(InputKind::Key, {}, key); }
    /// The wheel turned by delta notches with the pointer at canvasPosition.
    void PushWheel(Vec2 canvasPosition, Vec2 delta) { Push(InputKind::Wheel, canvasPosition, 0, delta); }
    /// The application went to the background (minimised, lost focus) or came back.
    void PushAppPause() { Push(InputKind::AppPause); }
    void PushAppResume() { Push(InputKind::AppResume); }

    /// Everything queued so far, oldest first; the queue is empty afterwards.
    std::vector<InputEvent> Drain() {
        std::vector<InputEvent> drained;
        drained.swap(mEvents);
        return drained;
    }

private:
    void Push(InputKind kind, Vec2 position = {}, char key = 0, Vec2 delta = {}) {
        mEvents.push_back({kind, position, key, delta});
    }

    std::vector<InputEvent> mEvents;
};

}  // namespace engine
