#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/render/Affine2.h"
#include "engine/render/Image.h"

namespace engine {

/// One flat shape of an ImageLayers, placed in its node's space as a child node with these values (and
/// centred anchors) would be placed.
struct ImageLayer {
    std::string name;
    Vec2 size;
    /// Of the layer's pivot, from the node's pivot.
    Vec2 position;
    Color color;
    ImageShape shape = ImageShape::Rect;
    float cornerRadius = 0.0f;
    /// Degrees, counter-clockwise.
    float rotation = 0.0f;
    Vec2 pivot{0.5f, 0.5f};
    BlendMode blend = BlendMode::Normal;
    /// A hidden layer keeps its place in the stack and draws nothing.
    bool shown = true;
    /// As a child node's local scale: about the layer's pivot, before its rotation.
    Vec2 scale{1.0f, 1.0f};
};

/// Draws a stack of flat shapes from one node, first layer lowest, each exactly as an Image on a child node
/// in its place would draw it: a look of many parts costs one node of the scene instead of one per part.
class ImageLayers : public Component {
public:
    /// Adds a layer above the others; the reference stays valid for the component's life.
    ImageLayer& Add(ImageLayer layer);
    /// The first layer of that name, or none.
    ImageLayer* Find(std::string_view name);
    /// Shows or hides every layer of that name: a part of several shapes shares one name.
    void Show(std::string_view name, bool shown);
    const std::deque<ImageLayer>& Layers() const { return mLayers; }

    /// The mapping of a layer's rectangle into canvas space, bit for bit that of a child node in its place.
    Affine2 Placement(const ImageLayer& layer) const;

private:
    std::deque<ImageLayer> mLayers;
};

}  // namespace engine
