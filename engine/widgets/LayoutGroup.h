#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/widgets/LayoutTypes.h"

namespace engine {

class Node;

/// Base of the components that arrange the children of their node. A pass runs four steps in this
/// order: horizontal input (what the group asks for in width), horizontal placement, vertical input,
/// vertical placement; heights may so depend on the widths just given. A group marked dirty runs its pass
/// in its next Update (children's groups run theirs later in the same walk); Rebuild() runs it at once.
class LayoutGroup : public Component {
public:
    Padding padding;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;
    /// Gives the group's own rectangle its preferred width / height after the input step of that axis, so
    /// that content grows with what it holds (as a scrolled list's content does).
    bool fitWidth = false;
    bool fitHeight = false;

    /// Asks for a pass in the next Update.
    void SetDirty() { mDirty = true; }
    bool IsDirty() const { return mDirty; }
    /// Runs the four steps now.
    void Rebuild();

    /// What the group computed for axis in its last input step.
    const AxisSizes& LayoutInput(int axis) const { return mInput[axis == kHorizontal ? 0 : 1]; }

    /// The active children this group arranges, in order (LayoutElement::ignoreLayout ones left out).
    std::vector<Node*> RectChildren() const;
    /// The group's own width (axis 0) or height (axis 1).
    float OwnSize(int axis) const;
    float StartOffset(int axis, float required) const;

    void OnEnable() override { SetDirty(); }
    void Update() override;

protected:
    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void SetLayoutHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;
    virtual void SetLayoutVertical() = 0;

    void SetLayoutInputForAxis(AxisSizes sizes, int axis);

private:
    void FitAxis(int axis);

    AxisSizes mInput[2];
    bool mDirty = true;
};

}  // namespace engine
