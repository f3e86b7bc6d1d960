#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/render/Canvas.h"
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

// A canvas starts a layer of its own when nothing above it draws, or when it overrides the sorting.
void CollectLayers(Node& node, bool insideCanvas, std::vector<Layer>& layers) {
    if (!Visible(node)) return;
    const Canvas* canvas = EnabledCanvas(node);
    if (canvas && (!insideCanvas || canvas->overrideSorting)) layers.push_back({canvas->sortingOrder, &node});
    for (const auto& child : node.Children()) CollectLayers(*child, insideCanvas || canvas, layers);
}

void CollectLayerNodes(Node& node, bool isLayerRoot, std::vector<Node*>& out) {
    if (!Visible(node)) return;
    if (!isLayerRoot) {
        const Canvas* canvas = EnabledCanvas(node);
        if (canvas && canvas->overrideSorting) return;  // drawn as its own layer
    }
    out.push_back(&node);
    for (const auto& child : node.Children()) CollectLayerNodes(*child, false, out);
}

void AppendCommands(const Node& node, DrawList& list) {
    for (const auto& component : node.Components()) {
        if (!component->Enabled()) continue;
        if (const auto* image = dynamic_cast<const Image*>(component.get())) {
            DrawCommand& c = list.emplace_back();
            c.kind = DrawKind::Shape;
            c.transform = Affine2::OfRect(node.Transform());
            c.size = node.Transform().Size();
            c.color = image->color;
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
            c.color = text->color;
            c.text = text->text;
            c.fontSize = text->fontSize;
            c.bold = text->bold;
            c.align = text->align;
            c.verticalAlign = text->verticalAlign;
        } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(component.get())) {
            particles->AppendDrawCommands(1.0f, list);
        }
    }
}

}  // namespace

std::vector<Node*> NodesInDrawOrder(Node& root) {
    std::vector<Layer> layers;
    CollectLayers(root, false, layers);
    std::stable_sort(layers.begin(), layers.end(),
                     [](const Layer& a, const Layer& b) { return a.sortingOrder < b.sortingOrder; });
    std::vector<Node*> nodes;
    for (const Layer& layer : layers) CollectLayerNodes(*layer.node, true, nodes);
    return nodes;
}

DrawList BuildDrawList(Node& root) {
    DrawList list;
    for (const Node* node : NodesInDrawOrder(root)) AppendCommands(*node, list);
    return list;
}

}  // namespace engine
