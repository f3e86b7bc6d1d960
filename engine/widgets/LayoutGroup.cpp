/*
 * Drives a layout pass and gives derived groups the children, sizes and offsets they work with.
 * The input steps store their result in mInput, from which FitAxis and parent groups read it.
 */
#include "engine/widgets/LayoutGroup.h"

#include "engine/core/Node.h"
#include "engine/widgets/LayoutElement.h"

namespace engine {

void LayoutGroup::Rebuild() {
    // Cleared before the steps, so a SetDirty() made during the pass still brings another one.
    mDirty = false;
    CalculateLayoutInputHorizontal();
    // Fitting comes between input and placement: it needs the preferred size just stored, and
    // placement and the vertical input then read the fitted size through OwnSize().
    FitAxis(kHorizontal);
    SetLayoutHorizontal();
    CalculateLayoutInputVertical();
    FitAxis(kVertical);
    SetLayoutVertical();
}

void LayoutGroup::Update() {
    if (mDirty) Rebuild();
}

std::vector<Node*> LayoutGroup::RectChildren() const {
    std::vector<Node*> children;
    for (const auto& child : GetNode().Children()) {
        if (!child->ActiveSelf() || child->IsDestroyPending()) continue;
        const LayoutElement* element = child->GetComponent<LayoutElement>();
        if (element && element->ignoreLayout) continue;
        children.push_back(child.get());
    }
    return children;
}

float LayoutGroup::OwnSize(int axis) const {
    const Vec2 size = GetNode().Transform().Size();
    return axis == kHorizontal ? size.x : size.y;
}

float LayoutGroup::StartOffset(int axis, float required) const {
    return engine::StartOffset(OwnSize(axis), padding, childAlignment, axis, required);
}

void LayoutGroup::SetLayoutInputForAxis(AxisSizes sizes, int axis) {
    mInput[axis == kHorizontal ? 0 : 1] = sizes;
}

void LayoutGroup::FitAxis(int axis) {
    if (!(axis == kHorizontal ? fitWidth : fitHeight)) return;
    RectTransform& t = GetNode().Transform();
    Vec2 size = t.Size();
    (axis == kHorizontal ? size.x : size.y) = LayoutInput(axis).preferred;
    t.SetSize(size);
}

}  // namespace engine
