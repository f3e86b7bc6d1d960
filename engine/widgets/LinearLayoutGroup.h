#pragma once

#include <vector>

#include "engine/widgets/LayoutGroup.h"
#include "engine/widgets/StackLayout.h"

namespace engine {

/// Stacks the children of its node in a column (vertical) or a row, with spacing between them. A
/// controlled axis gives each child the size the stacking rules work out; forced expansion lets children
/// share the surplus.
class LinearLayoutGroup : public LayoutGroup {
public:
    bool vertical = true;
    float spacing = 0.0f;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

protected:
    void CalculateLayoutInputHorizontal() override { CalculateInput(kHorizontal); }
    void SetLayoutHorizontal() override { Place(kHorizontal); }
    void CalculateLayoutInputVertical() override { CalculateInput(kVertical); }
    void SetLayoutVertical() override { Place(kVertical); }

private:
    bool Along(int axis) const { return (axis == kVertical) == vertical; }
    bool Controlled(int axis) const { return axis == kHorizontal ? childControlWidth : childControlHeight; }
    std::vector<stack::Entry> Entries(const std::vector<Node*>& children, int axis) const;
    void CalculateInput(int axis);
    void Place(int axis);
};

}  // namespace engine
