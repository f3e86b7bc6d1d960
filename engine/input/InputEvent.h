#pragma once

#include <cstdint>

#include "engine/core/Vec2.h"

namespace engine {

enum class InputKind : std::uint8_t { PointerDown, PointerDrag, PointerUp, Back, Key };

/// One queued input: pointer events carry a canvas position (units, origin bottom-left, y up).
struct InputEvent {
    InputKind kind = InputKind::PointerDown;
    Vec2 position;
    /// For Key: the lower-case letter pressed ('a' … 'z').
    char key = 0;
};

/// What a pointer handler is told.
struct PointerEvent {
    /// Canvas position of the pointer now.
    Vec2 position;
    /// Canvas position where the press began.
    Vec2 pressPosition;
};

}  // namespace engine
