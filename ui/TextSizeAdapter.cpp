/*
 * Fit measures the label and passes both sides through Snap before it resizes the node.
 */
#include "ui/TextSizeAdapter.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/render/Text.h"
#include "engine/render/TextMetrics.h"

namespace rebound {

float TextSizeAdapter::Snap(float x, float cell) {
    if (cell < 1.0f) return x;
    // With cell 10, x = 21 gives floor(30 / 10) * 10 = 30, while x = 20 gives floor(2.9) * 10 =
    // 20.
    return std::floor((x + cell - 1.0f) / cell) * cell;
}

void TextSizeAdapter::Fit() {
    const auto* label = GetNode().GetComponent<engine::Text>();
    if (!label) return;
    const std::optional<engine::Vec2> preferred =
        engine::PreferredTextSize(label->text, label->fontSize, label->bold);
    if (!preferred) return;
    Transform().SetSize({Snap(preferred->x, m_CellWidth), Snap(preferred->y, m_CellHeight)});
}

}  // namespace rebound
