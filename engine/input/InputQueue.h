#pragma once

#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

/// Input in arrival order, filled by the platform (or a test, or a script) and drained once per frame,
/// so a press and a release inside one frame are both delivered, in order.
class InputQueue {
public:
    void PushPointerDown(Vec2 canvasPosition) { mEvents.push_back({InputKind::PointerDown, canvasPosition}); }
    void PushPointerDrag(Vec2 canvasPosition) { mEvents.push_back({InputKind::PointerDrag, canvasPosition}); }
    void PushPointerUp(Vec2 canvasPosition) { mEvents.push_back({InputKind::PointerUp, canvasPosition}); }
    void PushBack() { mEvents.push_back({InputKind::Back, {}}); }
    /// A letter key, 'a' … 'z' (debug shortcuts).
    void PushKey(char key) { mEvents.push_back({InputKind::Key, {}, key}); }

    /// Everything queued so far, oldest first; the queue is empty afterwards.
    std::vector<InputEvent> Drain() {
        std::vector<InputEvent> drained;
        drained.swap(mEvents);
        return drained;
    }

private:
    std::vector<InputEvent> mEvents;
};

}  // namespace engine
