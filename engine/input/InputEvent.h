#pragma once

#include <cstdint>

#include "engine/core/Vec2.h"

namespace engine {

enum class InputKind : std::uint8_t {
    PointerDown,
    PointerDrag,
    PointerUp,
    Back,
    Key,
    Wheel,
    AppPause,
    AppResume
};

/// One queued input: pointer and wheel events carry a canvas position (units, origin bottom-left, y up).
struct InputEvent {
    InputKind kind = InputKind::PointerDown;
    Vec2 position;
    /// For Key: the lower-case letter pressed ('a' … 'z').
    char key = 0;
    /// For Wheel: notches turned; y > 0 away from the player (towards the top of a page), x > 0 to the right.
    Vec2 delta;
};

/// What a pointer handler is told.
struct PointerEvent {
    /// Canvas position of the pointer now.
    Vec2 position;
    /// Canvas position where the press began.
    Vec2 pressPosition;
};

/// What a wheel handler is told.
struct WheelEvent {
    /// Canvas position of the pointer.
    Vec2 position;
    /// Notches turned, as InputEvent::delta.
    Vec2 delta;
};

}  // namespace engine
