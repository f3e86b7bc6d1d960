#include "board/effects/ShapeNodes.h"

#include <cmath>
#include <numbers>

#include "engine/core/Node.h"
#include "engine/render/ImageLayers.h"

namespace rebound {
engine::Node& AddShape(engine::Node& parent, const ShapeStyle& style) {
    engine::Node& node = parent.CreateChild(style.name);
    auto& t = node.Transform();
    t.pivot = style.pivot;
    t.sizeDelta = style.size;
    t.localPosition = style.position;
    t.localRotation = style.rotation;
    node.AddComponent<engine::Image>(style.color, style.shape, style.cornerRadius);
    return node;
}

engine::ImageLayer& AddShape(engine::ImageLayers& layers, const ShapeStyle& style) {
    return layers.Add({style.name, style.size, style.position, style.color, style.shape, style.cornerRadius,
                       style.rotation, style.pivot});
}

engine::ImageLayer& AddLight(engine::ImageLayers& layers, std::string name, engine::Vec2 size,
                             engine::Vec2 position, engine::Color color) {
    engine::ImageLayer& layer =
        AddShape(layers, {std::move(name), size, position, color, engine::ImageShape::Glow});
    layer.blend = engine::BlendMode::Additive;
    return layer;
}

engine::Node& AddBand(engine::Node& parent, std::string name, engine::Color color, engine::Vec2 anchorMin,
                      engine::Vec2 anchorMax, engine::Vec2 pivot) {
    engine::Node& node = parent.CreateChild(std::move(name));
    auto& t = node.Transform();
    t.anchorMin = anchorMin;
    t.anchorMax = anchorMax;
    t.pivot = pivot;
    t.sizeDelta = {};
    t.localPosition = {};
    node.AddComponent<engine::Image>(color);
    return node;
}

engine::ImageLayer& AddHalfCell(engine::ImageLayers& layers, std::string name, float side,
                                engine::Vec2 corner, engine::Color color, float inset) {
    // The image's triangle has its base on the bottom edge and its apex at the top centre; a base of
    // side·√2 and a height of half that is the half-cell, the base lying on the cell's diagonal.
    const float hypotenuse = side * std::numbers::sqrt2_v<float>;
    const engine::Vec2 apexDir = corner.Normalized();
    // Turning the image's up (0, 1) onto apexDir.
    const float rotation = std::atan2(-apexDir.x, apexDir.y) * 180.0f / std::numbers::pi_v<float>;
    // Shrinking about the incentre keeps an even border: the incentre lies inradius away from the base.
    const float inradius = side * (2.0f - std::numbers::sqrt2_v<float>) / 2.0f;
    ShapeStyle style;
    style.name = std::move(name);
    style.size = {hypotenuse * inset, hypotenuse * 0.5f * inset};
    style.position = apexDir * (inradius * (1.0f - inset));
    style.color = color;
    style.shape = engine::ImageShape::Triangle;
    style.rotation = rotation;
    style.pivot = {0.5f, 0.0f};
    return AddShape(layers, style);
}

}  // namespace rebound
