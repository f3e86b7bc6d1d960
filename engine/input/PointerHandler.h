#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/input/InputEvent.h"

namespace engine {

/// A component that takes pointer input. A press inside its node's rectangle reaches the topmost such
/// handler in draw order; the drags and the release of that press then go to the same handler, wherever
/// the pointer is, for as long as it is active and enabled. A handler that does nothing still blocks
/// presses from reaching the handlers drawn below it.
class PointerHandler : public Component {
public:
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}

private:
    friend class InputDispatcher;

    // Tells a handler apart from a later one built at the same address after the first was destroyed.
    static inline std::uint64_t sNextSerial = 1;
    std::uint64_t mSerial = sNextSerial++;
};

}  // namespace engine
