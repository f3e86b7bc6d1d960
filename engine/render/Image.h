#pragma once

#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class ImageShape : std::uint8_t {
    Rect,
    /// A rectangle whose corners are quarter circles of cornerRadius.
    RoundedRect,
    /// The ellipse inscribed in the node's rectangle.
    Circle,
    /// Base along the bottom edge, apex at the top centre in local space; rotate the node to turn it.
    Triangle,
    /// The outline of the inscribed ellipse, cornerRadius thick, measured inwards from the rim.
    Ring,
    /// A soft disc: the inscribed ellipse fading from the colour at its centre to nothing at its rim.
    Glow,
};

enum class BlendMode : std::uint8_t {
    /// Covers what is below by the colour's alpha.
    Normal,
    /// Adds its colour, weighted by its alpha, to what is below: light on a dark board.
    Additive,
};

/// Fills the node's rectangle with a flat-coloured shape, or with a sprite tinted by the colour.
class Image : public Component {
public:
    Image() = default;
    explicit Image(Color c, ImageShape s = ImageShape::Rect, float radius = 0.0f)
        : color(c), shape(s), cornerRadius(radius) {}

    Color color;
    ImageShape shape = ImageShape::Rect;
    /// In local units; clamped to half the shorter side. The thickness of a Ring.
    float cornerRadius = 0.0f;
    /// When set, the sprite's picture stretched over the rectangle replaces the shape.
    Sprite sprite;
    BlendMode blend = BlendMode::Normal;
};

}  // namespace engine
