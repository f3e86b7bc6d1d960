#include "engine/render/ImageLayers.h"

#include <utility>

#include "engine/core/RectTransform.h"

namespace engine {

ImageLayer& ImageLayers::Add(ImageLayer layer) {
    return mLayers.emplace_back(std::move(layer));
}

ImageLayer* ImageLayers::Find(std::string_view name) {
    for (ImageLayer& layer : mLayers) {
        if (layer.name == name) return &layer;
    }
    return nullptr;
}

void ImageLayers::Show(std::string_view name, bool shown) {
    for (ImageLayer& layer : mLayers) {
        if (layer.name == name) layer.shown = shown;
    }
}

Affine2 ImageLayers::Placement(const ImageLayer& layer) const {
    // The steps of Affine2::OfRect for a child node: its rectangle's corner and unit axes carried into this
    // node's space as its transform would carry them, then up the tree from here.
    const RectTransform& t = Transform();
    const auto toWorld = [&](Vec2 p) {
        return t.LocalToWorld(RectTransform::ToParentSpace(p, layer.position, layer.scale, layer.rotation));
    };
    const Vec2 min{-layer.pivot.x * layer.size.x, -layer.pivot.y * layer.size.y};
    const Vec2 origin = toWorld(min);
    return {origin, toWorld(min + Vec2{1.0f, 0.0f}) - origin, toWorld(min + Vec2{0.0f, 1.0f}) - origin};
}

}  // namespace engine
