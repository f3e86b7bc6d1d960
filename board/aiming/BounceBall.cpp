#include "board/aiming/BounceBall.h"

#include "engine/core/Node.h"
#include "engine/render/Image.h"

namespace rebound {

void BounceBall::ShowSkin(const engine::Node& ballSkin) {
    const auto* look = ballSkin.GetComponent<engine::Image>();
    if (!skin || !look) return;
    // A skin changes only between games; copying it once per ball object keeps re-laying the line cheap.
    if (mShownSkin == &ballSkin && skin->sprite == look->sprite && skin->color == look->color) return;
    mShownSkin = &ballSkin;
    skin->color = look->color;
    skin->shape = look->shape;
    skin->cornerRadius = look->cornerRadius;
    skin->sprite = look->sprite;
    skin->blend = look->blend;
    engine::RectTransform& to = skin->GetNode().Transform();
    const engine::RectTransform& from = ballSkin.Transform();
    to.anchorMin = from.anchorMin;
    to.anchorMax = from.anchorMax;
    to.sizeDelta = from.sizeDelta;
    to.pivot = from.pivot;
    to.localPosition = from.localPosition;
}

}  // namespace rebound
