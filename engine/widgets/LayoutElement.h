#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/widgets/LayoutTypes.h"

namespace engine {

class Node;

/// The sizes a child asks of the layout group above it. A negative value is unset: the minimum then reads
/// 0, the preferred size the child's current size, the flexible share 0.
class LayoutElement : public Component {
public:
    Vec2 minSize{-1.0f, -1.0f};
    Vec2 preferredSize{-1.0f, -1.0f};
    Vec2 flexibleSize{-1.0f, -1.0f};
    /// The group leaves this child where it is and gives it no room.
    bool ignoreLayout = false;
};

/// What child asks for on axis: its LayoutElement's values where set, the defaults above otherwise; a
/// child that is a layout group itself asks for what that group computed last.
AxisSizes LayoutSizesOf(const Node& child, int axis);

/// Puts child at rect (from its parent's top-left corner), anchoring it to that corner.
void PlaceInParent(Node& child, const LayoutRect& rect);
/// Puts child at pos on one axis with size on that axis, anchoring it to its parent's top-left corner.
void PlaceAlongAxis(Node& child, int axis, float pos, float size);

}  // namespace engine
