#pragma once

#include "engine/widgets/GridLayout.h"
#include "engine/widgets/LayoutGroup.h"

namespace engine {

/// Arranges the children of its node in a grid of fixed-size cells (GridPlan: cell size, spacing, a
/// fixed column or row count, start corner and axis).
class GridLayoutGroup : public LayoutGroup {
public:
    GridPlan grid;

protected:
    void CalculateLayoutInputHorizontal() override;
    void SetLayoutHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutVertical() override;
};

}  // namespace engine
