#pragma once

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
    /// The press this handler took was handed to a handler around it that drags (see ClaimsDrags); no drag
    /// or release of that press follows here.
    virtual void OnPointerCancel() {}
    /// True for a handler that takes over the drag of a press that began on a handler inside it once the
    /// pointer has moved past the drag threshold, as a scrolled list does with the buttons on it.
    virtual bool ClaimsDrags() const { return false; }
    /// The wheel turned over this handler's node or a handler inside it; true takes the turn, false passes
    /// it on to the handlers of the ancestors.
    virtual bool OnWheel(const WheelEvent&) { return false; }
};

}  // namespace engine
