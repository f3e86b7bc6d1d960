/*
 * Keeps the guide's flag in the game data and lets Step bring the mask into line with it. Step is
 * meant to be called repeatedly: a call lays the mask, moves its hole to the current target or
 * removes it, depending on the flag and on what is already there.
 */
#include "screens/guide/FirstLevelGuide.h"

#include "engine/core/Node.h"
#include "engine/input/Button.h"
#include "screens/guide/GuideMaskManager.h"
#include "services/GameData.h"

namespace rebound {

void FirstLevelGuide::CreateFlag(int passedLevels) {
    GameData& data = GameData::GetInstance();
    // A stored value, on or off, is left alone, so calling this again later cannot restart the
    // guide.
    if (!data.HasKey(FLAG)) data.SetBool(FLAG, passedLevels == 0);
}

bool FirstLevelGuide::IsOn() {
    // A missing flag counts as on, which is what a caller sees before CreateFlag has run.
    return GameData::GetInstance().GetBool(FLAG, true);
}

GuideMaskController* FirstLevelGuide::Mask() const {
    // mMask is a plain pointer and the mask can be destroyed along with its layer. The handle
    // tells whether the node still exists, so mMask should be read through here.
    const engine::Node* node = mMaskNode.Get();
    return node && !node->IsDestroyPending() ? mMask : nullptr;
}

void FirstLevelGuide::Step(engine::Node& layer, engine::Node* target, engine::Color color) {
    GuideMaskController* mask = Mask();
    if (!IsOn()) {
        if (mask) mask->GetNode().Destroy();
        mMaskNode.Reset();
        mMask = nullptr;
        return;
    }
    if (!target) return;
    // The list may move level 1 to another entry view: the tap goes to the view that shows it now.
    mTarget = engine::NodeHandle(target);
    if (mask) {
        // Only the hole moves; a colour passed for a mask already laid is not applied.
        mask->SetHoleOver(*target);
        return;
    }
    mMask = &GuideMaskManager::Instance().ShowGuide(layer, *target, [this] {
        engine::Node* node = mTarget.Get();
        if (auto* button = node ? node->GetComponent<engine::Button>() : nullptr) button->Click();
    });
    mMaskNode = engine::NodeHandle(mMask->GetNode());
    mMask->SetMaskAlpha(color);
    // A fully clear mask gets no hand and no ring, though it still guards the taps.
    if (color.a > 0) mMask->ShowFinger();
}

}  // namespace rebound
