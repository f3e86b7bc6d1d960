#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Affine2.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"

namespace engine {

class Node;

enum class DrawKind : std::uint8_t { Shape, Text };

/// One thing to draw, in canvas space. Later commands are drawn over earlier ones.
struct DrawCommand {
    DrawKind kind = DrawKind::Shape;
    /// Local rectangle space of the node into canvas space.
    Affine2 transform;
    /// The node's rectangle in local units.
    Vec2 size;
    Color color;

    ImageShape shape = ImageShape::Rect;
    float cornerRadius = 0.0f;
    Sprite sprite;
    BlendMode blend = BlendMode::Normal;

    /// The Text component's own string: a list is drawn before the scene that made it changes.
    std::string_view text;
    int fontSize = 0;
    bool bold = false;
    TextAlign align = TextAlign::Center;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
};

using DrawList = std::vector<DrawCommand>;

/// Active nodes inside canvases under root (the top of a tree: the scene root or a detached subtree) in the
/// order they are drawn: canvases by ascending sorting order (ties in tree order), each canvas's nodes in
/// pre-order. The last node is the topmost.
std::vector<Node*> NodesInDrawOrder(Node& root);

/// The draw commands of every enabled Image, Text and ParticleSystem under root, in draw order, their
/// alpha multiplied by the CanvasGroups above them.
DrawList BuildDrawList(Node& root);

/// Builds the draw list of every frame into buffers it keeps, so that once they have grown to the scene a
/// frame's list costs no allocation.
class DrawListBuilder {
public:
    /// The list of BuildDrawList(root), valid until the next Build.
    const DrawList& Build(Node& root);

private:
    struct Layer {
        int sortingOrder;
        Node* node;
    };
    struct DrawnNode {
        Node* node;
        // Product of the canvas groups on the node and above it.
        float alpha;
    };

    void CollectLayers(Node& node, bool insideCanvas);
    void CollectLayerNodes(Node& node, bool isLayerRoot, float alphaAbove);
    void CollectDrawnNodes(Node& root);

    std::vector<Layer> mLayers;
    std::vector<DrawnNode> mNodes;
    DrawList mList;

    friend std::vector<Node*> NodesInDrawOrder(Node& root);
};

}  // namespace engine
