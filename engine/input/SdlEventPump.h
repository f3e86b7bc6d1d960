#pragma once

#include "engine/input/InputQueue.h"
#include "engine/render/Letterbox.h"

namespace engine {

/// Turns pending SDL events into queued input. One pointer: the mouse, which SDL also feeds from touch.
class SdlEventPump {
public:
    /// Polls every pending event; window points map to the canvas through letterbox. Returns false once
    /// the user asked to quit.
    bool Pump(InputQueue& queue, const Letterbox& letterbox);

private:
    bool mPointerDown = false;
};

}  // namespace engine
