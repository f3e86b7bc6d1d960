#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/render/Image.h"

namespace engine {
class Node;
class ImageLayers;
struct ImageLayer;
}  // namespace engine

namespace rebound {

/// One flat shape of a template built in code.
struct ShapeStyle {
    std::string name;
    engine::Vec2 size;
    engine::Vec2 position;
    engine::Color color;
    engine::ImageShape shape = engine::ImageShape::Rect;
    float cornerRadius = 0.0f;
    /// Degrees, counter-clockwise.
    float rotation = 0.0f;
    engine::Vec2 pivot{0.5f, 0.5f};
};

/// Adds a child of parent that draws the shape.
engine::Node& AddShape(engine::Node& parent, const ShapeStyle& style);
/// Adds the shape as the top layer of a stack: drawn as AddShape's child in that place would draw it.
engine::ImageLayer& AddShape(engine::ImageLayers& layers, const ShapeStyle& style);

/// Adds a layer that draws a soft additive glow: lights add up on the dark board instead of covering it.
engine::ImageLayer& AddLight(engine::ImageLayers& layers, std::string name, engine::Vec2 size,
                             engine::Vec2 position, engine::Color color);

/// Adds a child that fills the band of parent between the anchors (fractions of the parent's rect), drawn
/// as a flat rectangle; pivot is both the child's pivot and the point of the parent it sits on.
engine::Node& AddBand(engine::Node& parent, std::string name, engine::Color color, engine::Vec2 anchorMin,
                      engine::Vec2 anchorMax, engine::Vec2 pivot);

/// Adds a layer: a right-angled triangle filling half of a square cell of side `side` centred on the node's
/// pivot, the half on the side of `corner` (each component -1 or 1, the corner where the right angle
/// sits), shrunk by `inset` toward its incentre.
engine::ImageLayer& AddHalfCell(engine::ImageLayers& layers, std::string name, float side,
                                engine::Vec2 corner, engine::Color color, float inset = 1.0f);

}  // namespace rebound
