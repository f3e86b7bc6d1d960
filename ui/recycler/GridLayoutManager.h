#pragma once

#include <vector>

#include "engine/core/Vec2.h"
#include "engine/widgets/GridLayout.h"
#include "ui/recycler/LayoutManager.h"

namespace rebound {

/// Lays the entries out in a grid of fixed cells by the platform's grid rules, optionally zig-zag.
/// It scrolls vertically with rows filled first and a fixed column count, horizontally with columns
/// filled first and a fixed row count; any other set-up shows nothing (with a warning).
class GridLayoutManager : public LayoutManager {
public:
    using Corner = engine::GridPlan::Corner;
    using Axis = engine::GridPlan::Axis;
    using Constraint = engine::GridPlan::Constraint;

    Corner m_StartCorner = Corner::UpperLeft;
    Axis m_StartAxis = Axis::Horizontal;
    bool m_ZigZag = false;
    engine::Vec2 m_CellSize{100.0f, 100.0f};
    engine::Vec2 m_Spacing;
    Constraint m_Constraint = Constraint::Flexible;
    int m_ConstraintCount = 2;

    bool InversedX() const override { return static_cast<int>(m_StartCorner) % 2 == 1; }
    bool InversedY() const override { return static_cast<int>(m_StartCorner) / 2 == 1; }
    bool CanScroll(bool vertical) const override;

protected:
    void CalculateLayoutInputHorizontal() override;
    void SetLayoutHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutVertical() override;

private:
    engine::GridPlan Plan() const;
};

}  // namespace rebound
