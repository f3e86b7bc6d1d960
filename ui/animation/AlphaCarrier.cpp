/*
 * Decides which component of a node takes an animated alpha and writes it there. RestoreRestAlpha
 * repeats the choice Choose makes but settles for no carrier at all, in which case Apply does
 * nothing.
 */
#include "ui/animation/AlphaCarrier.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Node.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"

namespace rebound {

AlphaCarrier AlphaCarrier::Choose(engine::Node& node) {
    AlphaCarrier carrier;
    if (node.ChildCount() == 0) carrier.mImage = node.GetComponent<engine::Image>();
    if (!carrier.mImage) carrier.mGroup = &node.GetOrAddComponent<engine::CanvasGroup>();
    return carrier;
}

float AlphaCarrier::RestAlpha(const engine::Node& node) {
    if (const auto* group = node.GetComponent<engine::CanvasGroup>()) return group->alpha;
    if (const auto* image = node.GetComponent<engine::Image>()) return image->color.a / 255.0f;
    if (const auto* text = node.GetComponent<engine::Text>()) return text->color.a / 255.0f;
    return 1.0f;
}

void AlphaCarrier::RestoreRestAlpha(engine::Node& node, float alpha) {
    AlphaCarrier carrier;
    if (node.ChildCount() == 0) carrier.mImage = node.GetComponent<engine::Image>();
    if (!carrier.mImage) carrier.mGroup = node.GetComponent<engine::CanvasGroup>();
    carrier.Apply(alpha);
}

void AlphaCarrier::Apply(float alpha) const {
    if (mImage) {
        // The clamp comes before the conversion because an alpha of 1.2 would give 306, which does
        // not fit in eight bits. An alpha of 0.5 gives 127.5, rounded to 128.
        mImage->color.a = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
    } else if (mGroup) {
        mGroup->alpha = alpha;
    }
}

}  // namespace rebound
