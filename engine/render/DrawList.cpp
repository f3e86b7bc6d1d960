#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/particles/ParticleSystem.h"

namespace engine {
namespace {

bool Visible(const Node& node) {
    return node.ActiveSelf() && !node.IsDestroyPending();
}

const Canvas* EnabledCanvas(const Node& node) {
    const Canvas* canvas = node.GetComponent<Canvas>();
    return canvas && canvas->Enabled() ? canvas : nullptr;
}

struct Layer {
    int sortingOrder;
    Node* node;
};

struct DrawnNode {
    Node* node;
    // Product of the canvas groups on the node and above it.
    float alpha;
};

float GroupAlpha(const Node& node) {
    const CanvasGroup* group = node.GetComponent<CanvasGroup>();
    return group && group->Enabled() ? std::clamp(group->alpha, 0.0f, 1.0f) : 1.0f;
}

// A layer drawn on its own still fades with the groups of the panel it sits in.
float AlphaAbove(const Node& node) {
    float alpha = 1.0f;
    for (const Node* n = node.Parent(); n; n = n->Parent()) alpha *= GroupAlpha(*n);
    return alpha;
}

// A canvas starts a layer of its own when nothing above it draws, or when it overrides the sorting.
void CollectLayers(Node& node, bool insideCanvas, std::vector<Layer>& layers) {
    if (!Visible(node)) return;
    const Canvas* canvas = EnabledCanvas(node);
    if (canvas && (!insideCanvas || canvas->overrideSorting)) layers.push_back({canvas->sortingOrder, &node});
    for (const auto& child : node.Children()) CollectLayers(*child, insideCanvas || canvas, layers);
}

void CollectLayerNodes(Node& node, bool isLayerRoot, float alphaAbove, std::vector<DrawnNode>& out) {
    if (!Visible(node)) return;
    if (!isLayerRoot) {
        const Canvas* canvas = EnabledCanvas(node);
        if (canvas && canvas->overrideSorting) return;  // drawn as its own layer
    }
    const float alpha = alphaAbove * GroupAlpha(node);
    out.push_back({&node, alpha});
    for (const auto& child : node.Children()) CollectLayerNodes(*child, false, alpha, out);
}

std::vector<DrawnNode> DrawnNodes(Node& root) {
    std::vector<Layer> layers;
    CollectLayers(root, false, layers);
    std::stable_sort(layers.begin(), layers.end(),
                     [](const Layer& a, const Layer& b) { return a.sortingOrder < b.sortingOrder; });
    std::vector<DrawnNode> nodes;
    for (const Layer& layer : layers) CollectLayerNodes(*layer.node, true, AlphaAbove(*layer.node), nodes);
    return nodes;
}

Color Faded(Color color, float alpha) {
    if (alpha >= 1.0f) return color;
    return color.WithAlpha(static_cast<std::uint8_t>(std::lround(color.a * alpha)));
}

void AppendCommands(const Node& node, float alpha, DrawList& list) {
    for (const auto& component : node.Components()) {
        if (!component->Enabled()) continue;
        if (const auto* image = dynamic_cast<const Image*>(component.get())) {
            DrawCommand& c = list.emplace_back();
            c.kind = DrawKind::Shape;
            c.transform = Affine2::OfRect(node.Transform());
            c.size = node.Transform().Size();
            c.color = Faded(image->color, alpha);
            c.shape = image->shape;
            c.cornerRadius = image->cornerRadius;
            c.sprite = image->sprite;
            c.blend = image->blend;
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

std::vector<Node*> NodesInDrawOrder(Node& root) {
    std::vector<Node*> nodes;
    for (const DrawnNode& drawn : DrawnNodes(root)) nodes.push_back(drawn.node);
    return nodes;
}

DrawList BuildDrawList(Node& root) {
    DrawList list;
    for (const DrawnNode& drawn : DrawnNodes(root)) AppendCommands(*drawn.node, drawn.alpha, list);
    return list;
}

}  // namespace engine
