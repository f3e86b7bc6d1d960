/*
 * Carries a layer's draw order down to the UIDepth components of its subtree. Apply walks the tree
 * and calls SetOrder, which sets an interface part's canvas outright but moves an effect part's
 * canvases by a difference.
 */
#include "ui/UIDepth.h"

#include "engine/core/Node.h"
#include "engine/render/Canvas.h"

namespace rebound {
namespace {

// Canvases that follow their parent are drawn with it and need no shift.
void ShiftSortedCanvases(engine::Node& node, int delta) {
    auto* canvas = node.GetComponent<engine::Canvas>();
    if (canvas && canvas->overrideSorting) canvas->sortingOrder += delta;
    for (const auto& child : node.Children()) ShiftSortedCanvases(*child, delta);
}

void Apply(engine::Node& node, int rootOrder) {
    for (const auto& component : node.Components()) {
        if (auto* depth = dynamic_cast<UIDepth*>(component.get())) depth->SetOrder(rootOrder);
    }
    for (const auto& child : node.Children()) Apply(*child, rootOrder);
}

}  // namespace

void UIDepth::ApplySortingOrderInViewTree(engine::Node* node, int newRootOrder) {
    if (node) Apply(*node, newRootOrder);
}

void UIDepth::SetOrder(int newRootOrder) {
    if (isUI) {
        auto& canvas = GetNode().GetOrAddComponent<engine::Canvas>();
        canvas.overrideSorting = true;
        canvas.sortingOrder = newRootOrder + order;
    } else {
        // From rootOrder -1, an order of 100 shifts by 100, and a later 150 by 50. The old
        // rootOrder is needed here, so it is updated last.
        ShiftSortedCanvases(GetNode(), newRootOrder - (rootOrder < 0 ? 0 : rootOrder));
    }
    rootOrder = newRootOrder;
}

void UIDepth::Start() {
    if (rootOrder < 0) SetOrder(0);
}

}  // namespace rebound
