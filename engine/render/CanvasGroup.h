#pragma once

#include "engine/core/Component.h"

namespace engine {

/// Multiplies the alpha of everything drawn in its node's subtree, nested canvases included, so that a
/// whole panel fades as one. Nested groups multiply.
class CanvasGroup : public Component {
public:
    CanvasGroup() = default;
    explicit CanvasGroup(float a) : alpha(a) {}

    /// 0 (invisible) to 1; clamped to that range when drawn. A disabled group has no effect.
    float alpha = 1.0f;
};

}  // namespace engine
