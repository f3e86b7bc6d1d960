#pragma once

#include "engine/core/Component.h"

namespace rebound {

class UIAnimation;

/// Put on a node to hear the key-frame animations that play on it. Every listener component of the node
/// is told, in component order.
class UIAnimationListener : public engine::Component {
public:
    /// The animation was started on this node.
    virtual void OnAnimationStart(UIAnimation&) {}
    /// A frame of it was applied.
    virtual void OnAnimation(UIAnimation&) {}
    /// It ended by itself (not when stopped or when its node went).
    virtual void OnAnimationEnd(UIAnimation&) {}
};

}  // namespace rebound
