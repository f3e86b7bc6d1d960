#pragma once

#include <functional>

#include "engine/input/Button.h"

namespace rebound {

/// The hole of a guide mask. It is the one place of the mask that takes a tap, and it hands the tap on to
/// the control it uncovers, since the control itself lies under the mask.
class HighLightClickHandler : public engine::Button {
public:
    /// Runs on every tap of the hole; may be empty.
    std::function<void()> onHighLightClick;

    HighLightClickHandler();
};

}  // namespace rebound
