/*
 * Gives the player an item through the sAddItem hook, acting on the first cast after creation or
 * Reset and ignoring later ones.
 */
#include "board/skilleffects/ObtainItemEffect.h"

#include "board/skilleffects/EffectType.h"
#include "engine/core/Log.h"

namespace rebound {

ObtainItemEffect::ObtainItemEffect(std::string_view param)
    : EffectBase(static_cast<int>(EffectType::ObtainItem)) {
    InitParam(param);
}

std::vector<EffectBase::IntField> ObtainItemEffect::Fields() {
    return {{"itemId", &itemId}, {"itemNum", &itemNum}};
}

void ObtainItemEffect::ProcessEffect(BrickGameBase&, AffectList&) {
    if (mFired) return;
    // Set before the hook is tried, so a cast that fails is not repeated.
    mFired = true;
    if (!sAddItem) {
        engine::Log::Error("ObtainItemEffect no inventory is installed; item {} not given", itemId);
        return;
    }
    if (!sAddItem(itemId, itemNum)) engine::Log::Error("没有该物品：{}", itemId);
}

void ObtainItemEffect::Reset() {
    // The item and its amount are lost too, so InitParam must run again before the next cast.
    ZeroFields();
    mFired = false;
}

}  // namespace rebound
