/*
 * Reads what a child asks of its layout group and writes the place the group gives it into the
 * child's transform. Groups measure from the top-left with y downwards, while the transform's y
 * runs upwards, so the vertical axis is turned over here.
 */
#include "engine/widgets/LayoutElement.h"

#include "engine/core/Node.h"
#include "engine/widgets/LayoutGroup.h"

namespace engine {
namespace {

float& On(Vec2& v, int axis) {
    return axis == kHorizontal ? v.x : v.y;
}
float On(const Vec2& v, int axis) {
    return axis == kHorizontal ? v.x : v.y;
}

}  // namespace

AxisSizes LayoutSizesOf(const Node& child, int axis) {
    // A group on the child wins: a LayoutElement beside it has no say in these sizes.
    if (const LayoutGroup* group = child.GetComponent<LayoutGroup>()) return group->LayoutInput(axis);
    AxisSizes sizes{0.0f, On(child.Transform().Size(), axis), 0.0f};
    if (const LayoutElement* element = child.GetComponent<LayoutElement>()) {
        if (On(element->minSize, axis) >= 0.0f) sizes.min = On(element->minSize, axis);
        if (On(element->preferredSize, axis) >= 0.0f) sizes.preferred = On(element->preferredSize, axis);
        if (On(element->flexibleSize, axis) >= 0.0f) sizes.flexible = On(element->flexibleSize, axis);
    }
    return sizes;
}

void PlaceAlongAxis(Node& child, int axis, float pos, float size) {
    RectTransform& t = child.Transform();
    const Node* parent = child.Parent();
    // Without a parent, size and minimum count as 0.
    const float parentSize = parent ? On(parent->Transform().Size(), axis) : 0.0f;
    const float parentMin = parent ? On(parent->Transform().RectMin(), axis) : 0.0f;
    // Anchored to the parent's left edge on x and its top edge on y, so the size is the size delta.
    const float anchor = axis == kHorizontal ? 0.0f : 1.0f;
    On(t.anchorMin, axis) = anchor;
    On(t.anchorMax, axis) = anchor;
    On(t.sizeDelta, axis) = size;
    const float pivot = On(t.pivot, axis);
    // The position is that of the pivot. With a parent 400 high, pos 10, size 100 and pivot 0.5, x
    // gives 10 + 50 = 60 from the left, y gives 400 - 10 - 50 = 340 from the bottom.
    const float local = axis == kHorizontal ? pos + size * pivot : parentSize - pos - size * (1.0f - pivot);
    On(t.localPosition, axis) = parentMin + local;
}

void PlaceInParent(Node& child, const LayoutRect& rect) {
    PlaceAlongAxis(child, kHorizontal, rect.x, rect.width);
    PlaceAlongAxis(child, kVertical, rect.y, rect.height);
}

}  // namespace engine
