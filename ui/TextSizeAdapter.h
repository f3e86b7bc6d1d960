#pragma once

#include "engine/core/Component.h"

namespace rebound {

/// Sizes its node's rectangle to the label's text, each side rounded up to whole cells, so that a badge
/// or bubble grows with its text. Fits when it starts and on SceneUtil::SetText.
class TextSizeAdapter : public engine::Component {
public:
    /// Below 1: that side is not snapped.
    float m_CellWidth = 0.0f;
    float m_CellHeight = 0.0f;

    /// x rounded up to a whole number of cells; x itself for a cell below 1.
    static float Snap(float x, float cell);

    /// Takes the label's preferred size; nothing without a label or when the font cannot be measured.
    void Fit();

    void Start() override { Fit(); }
};

}  // namespace rebound
