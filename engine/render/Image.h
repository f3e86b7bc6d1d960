#pragma once

#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

enum class ImageShape : std::uint8_t {
    Rect,
    /// A rectangle whose corners are quarter circles of cornerRadius.
    RoundedRect,
    /// The ellipse inscribed in the node's rectangle.
    Circle,
    /// Base along the bottom edge, apex at the top centre in local space; rotate the node to turn it.
    Triangle,
};

/// Fills the node's rectangle with a flat-coloured shape.
class Image : public Component {
public:
    Image() = default;
    explicit Image(Color c, ImageShape s = ImageShape::Rect, float radius = 0.0f)
        : color(c), shape(s), cornerRadius(radius) {}

    Color color;
    ImageShape shape = ImageShape::Rect;
    /// In local units; clamped to half the shorter side.
    float cornerRadius = 0.0f;
};

}  // namespace engine
