/*
 * Flattens a node tree into draw commands in painting order. A first walk finds the canvases that
 * start a layer, the layers are sorted, and a second walk lists each layer's visible nodes with
 * their accumulated group alpha. Build then turns the components of those nodes into commands,
 * while NodesInDrawOrder stops at the node list, so both share one order. Nodes under no enabled
 * canvas never appear.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/ImageLayers.h"
#include "engine/render/particles/ParticleSystem.h"

namespace engine {
namespace {

// Both walks stop at a node that fails this, so its whole subtree goes undrawn, overriding
// canvases included.
bool Visible(const Node& node) {
    return node.ActiveSelf() && !node.IsDestroyPending();
}

// A disabled canvas counts as none: its node and children are drawn with the layer around them, if
// there is one.
const Canvas* EnabledCanvas(const Node& node) {
    const Canvas* canvas = node.GetComponent<Canvas>();
    return canvas && canvas->Enabled() ? canvas : nullptr;
}

// Clamping each group keeps the product along a branch within 0 to 1, which Faded relies on when
// it narrows to a byte.
float GroupAlpha(const Node& node) {
    const CanvasGroup* group = node.GetComponent<CanvasGroup>();
    return group && group->Enabled() ? std::clamp(group->alpha, 0.0f, 1.0f) : 1.0f;
}

// A layer drawn on its own still fades with the groups of the panel it sits in.
float AlphaAbove(const Node& node) {
    // Starts at the parent because CollectLayerNodes multiplies in the node's own group; counting
    // it here too would turn 0.5 into 0.25.
    float alpha = 1.0f;
    for (const Node* n = node.Parent(); n; n = n->Parent()) alpha *= GroupAlpha(*n);
    return alpha;
}

Color Faded(Color color, float alpha) {
    if (alpha >= 1.0f) return color;
    // Rounds to nearest: an alpha of 255 at 0.5 gives 127.5 and becomes 128.
    return color.WithAlpha(static_cast<std::uint8_t>(std::lround(color.a * alpha)));
}

// An Image and a layer of an ImageLayers draw alike: the same look, each placed its own way.
template <typename Look>
DrawCommand& AppendShape(const Look& look, const Affine2& transform, Vec2 size, float alpha, DrawList& list) {
    DrawCommand& c = list.emplace_back();
    c.kind = DrawKind::Shape;
    c.transform = transform;
    c.size = size;
    c.color = Faded(look.color, alpha);
    c.shape = look.shape;
    c.cornerRadius = look.cornerRadius;
    c.blend = look.blend;
    return c;
}

void AppendCommands(const Node& node, float alpha, DrawList& list) {
    // Components of one node draw in their stored order, later ones after earlier ones.
    for (const auto& component : node.Components()) {
        if (!component->Enabled()) continue;
        if (const auto* image = dynamic_cast<const Image*>(component.get())) {
            DrawCommand& c =
                AppendShape(*image, Affine2::OfRect(node.Transform()), node.Transform().Size(), alpha, list);
            c.sprite = image->sprite;
        } else if (const auto* layers = dynamic_cast<const ImageLayers*>(component.get())) {
            for (const ImageLayer& layer : layers->Layers()) {
                if (layer.shown) AppendShape(layer, layers->Placement(layer), layer.size, alpha, list);
            }
        } else if (const auto* text = dynamic_cast<const Text*>(component.get())) {
            if (text->text.empty() || text->fontSize <= 0) continue;
            DrawCommand& c = list.emplace_back();
            c.kind = DrawKind::Text;
            c.transform = Affine2::OfRect(node.Transform());
            c.size = node.Transform().Size();
            c.color = Faded(text->color, alpha);
            c.text = text->text;
            c.fontSize = text->fontSize;
            c.bold = text->bold;
            c.align = text->align;
            c.verticalAlign = text->verticalAlign;
        } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(component.get())) {
            particles->AppendDrawCommands(alpha, list);
        }
    }
}

}  // namespace

// A canvas starts a layer of its own when nothing above it draws, or when it overrides the sorting.
void DrawListBuilder::CollectLayers(Node& node, bool insideCanvas) {
    if (!Visible(node)) return;
    const Canvas* canvas = EnabledCanvas(node);
    if (canvas && (!insideCanvas || canvas->overrideSorting))
        mLayers.push_back({canvas->sortingOrder, &node});
    // Once an enabled canvas has been passed, the flag stays set for everything below, so only an
    // overriding canvas can start another layer there.
    for (const auto& child : node.Children()) CollectLayers(*child, insideCanvas || canvas);
}

void DrawListBuilder::CollectLayerNodes(Node& node, bool isLayerRoot, float alphaAbove) {
    if (!Visible(node)) return;
    // The layer's root must skip this test, or an overriding canvas would reject itself and its
    // layer would stay empty.
    if (!isLayerRoot) {
        const Canvas* canvas = EnabledCanvas(node);
        if (canvas && canvas->overrideSorting) return;  // drawn as its own layer
    }
    const float alpha = alphaAbove * GroupAlpha(node);
    mNodes.push_back({&node, alpha});
    for (const auto& child : node.Children()) CollectLayerNodes(*child, false, alpha);
}

void DrawListBuilder::CollectDrawnNodes(Node& root) {
    mLayers.clear();
    mNodes.clear();
    CollectLayers(root, false);
    // A stable insertion sort: screens have a handful of layers, and std::stable_sort would allocate.
    const auto before = [](const Layer& a, const Layer& b) { return a.sortingOrder < b.sortingOrder; };
    for (auto it = mLayers.begin(); it != mLayers.end(); ++it) {
        // Everything before it is already sorted. upper_bound lands after equal orders, which
        // keeps ties in tree order: orders 1, 0, 1 become 0, 1, 1 with the first 1 still ahead.
        std::rotate(std::upper_bound(mLayers.begin(), it, *it, before), it, it + 1);
    }
    for (const Layer& layer : mLayers) CollectLayerNodes(*layer.node, true, AlphaAbove(*layer.node));
}

// The returned list belongs to the builder and is overwritten by its next Build.
const DrawList& DrawListBuilder::Build(Node& root) {
    CollectDrawnNodes(root);
    mList.clear();
    for (const DrawnNode& drawn : mNodes) AppendCommands(*drawn.node, drawn.alpha, mList);
    return mList;
}

// Lists every visible node of each layer, including those that produce no command.
std::vector<Node*> NodesInDrawOrder(Node& root) {
    DrawListBuilder builder;
    builder.CollectDrawnNodes(root);
    std::vector<Node*> nodes;
    nodes.reserve(builder.mNodes.size());
    for (const DrawListBuilder::DrawnNode& drawn : builder.mNodes) nodes.push_back(drawn.node);
    return nodes;
}

DrawList BuildDrawList(Node& root) {
    DrawListBuilder builder;
    // Returns a copy, since the builder that owns the list ends here.
    return builder.Build(root);
}

}  // namespace engine
