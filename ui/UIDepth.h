#pragma once

#include "engine/core/Component.h"

namespace engine {
class Node;
}

namespace rebound {

/// Keeps a part of a layer in the layer's draw order when the layer is lifted (a dialog over a screen is
/// drawn at 100): an interface part gets a canvas of its own at the layer's order plus `order`; an effect
/// part has every separately sorted canvas inside it shifted by as much as the layer moved.
class UIDepth : public engine::Component {
public:
    /// Set in the scene: the offset above the layer's order.
    int order = 0;
    /// An interface subtree with its own canvas; otherwise it holds effects.
    bool isUI = false;
    /// The layer order last applied; -1 before the first.
    int rootOrder = -1;

    /// Applies a layer's order to every UIDepth of the subtree, pre-order.
    static void ApplySortingOrderInViewTree(engine::Node* node, int rootOrder);

    void SetOrder(int newRootOrder);

    void Start() override;
};

}  // namespace rebound
