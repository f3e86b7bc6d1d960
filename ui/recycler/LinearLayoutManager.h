/*
 * Drives both axes through the same helpers, CalculateInput and Place, with the axis as their
 * argument. Along chooses between stacking entries one after another and aligning them across the
 * stack.
 */
#pragma once

#include <vector>

#include "engine/widgets/StackLayout.h"
#include "ui/recycler/LayoutManager.h"

namespace rebound {

/// Stacks the entries in a column (or a row) by the platform's stacking rules.
class LinearLayoutManager : public LayoutManager {
public:
    float m_Spacing = 0.0f;
    bool m_Vertical = true;
    bool m_ChildForceExpandWidth = true;
    bool m_ChildForceExpandHeight = true;
    bool m_ChildControlWidth = true;
    bool m_ChildControlHeight = true;

    bool CanScroll(bool vertical) const override { return vertical == m_Vertical; }

protected:
    void CalculateLayoutInputHorizontal() override { CalculateInput(engine::kHorizontal); }
    void SetLayoutHorizontal() override { Place(engine::kHorizontal); }
    void CalculateLayoutInputVertical() override { CalculateInput(engine::kVertical); }
    void SetLayoutVertical() override;

private:
    // True for the axis on which entries follow each other: in a column (m_Vertical true) the
    // vertical one, in a row the horizontal one, where false == false.
    bool Along(int axis) const { return (axis == engine::kVertical) == m_Vertical; }
    bool Controlled(int axis) const {
        return axis == engine::kHorizontal ? m_ChildControlWidth : m_ChildControlHeight;
    }
    bool Expand(int axis) const {
        return axis == engine::kHorizontal ? m_ChildForceExpandWidth : m_ChildForceExpandHeight;
    }
    /// Measures every entry on axis into mEntries.
    void Measure(int axis);
    void CalculateInput(int axis);
    // Computes every entry's extent on axis, then moves the children or records the rectangles.
    void Place(int axis);

    // Working lists for one axis at a time, overwritten by each step; nothing may rely on them
    // between steps.
    std::vector<engine::stack::Entry> mEntries;
    std::vector<engine::stack::Segment> mPlaced;
};

}  // namespace rebound
