/*
 * Leads the player to a newly introduced item by laying a mask over the game screen with its hole
 * on that item's button. Attach subscribes CheckPropGuide to OnCloseItemTipGuide; it turns the
 * current level into an index of GuideLevel, and ShowPropGuide turns that index back into an item
 * and finds its button. mMask remembers the mask laid, so that a second one replaces it.
 */
#include "screens/guide/PropGuide.h"

#include <algorithm>
#include <cstddef>
#include <map>

#include "board/BrickGame.h"
#include "content/ItemRules.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "screens/ActiveItem.h"
#include "screens/guide/GuideMaskController.h"
#include "screens/guide/GuideMaskManager.h"
#include "ui/EventDispatcher.h"
#include "ui/GameEvent.h"

namespace rebound {
namespace {

// Searches depth first and skips inactive nodes with their whole subtree, so a button that is
// switched off is never the target.
ActiveItem* FindItemButton(engine::Node& root, int itemId) {
    if (!root.ActiveSelf()) return nullptr;
    if (auto* item = root.GetComponent<ActiveItem>(); item && item->m_ItemId == itemId) return item;
    for (const auto& child : root.Children()) {
        if (ActiveItem* found = FindItemButton(*child, itemId)) return found;
    }
    return nullptr;
}

}  // namespace

std::vector<int> PropGuide::GuideLevel() {
    std::vector<int> levels;
    for (const auto& [item, level] : ItemRules::FirstLevels()) levels.push_back(level);
    std::sort(levels.begin(), levels.end());
    return levels;
}

PropGuide& PropGuide::Attach(engine::Node& screen, BrickGame& game) {
    auto& guide = screen.AddComponent<PropGuide>();
    guide.mGame = &game;
    EventDispatcher::AddEventListener(GameEvent::OnCloseItemTipGuide,
                                      EventDispatcher::Func::Of<&PropGuide::CheckPropGuide>(&guide));
    return guide;
}

PropGuide::~PropGuide() {
    EventDispatcher::RemoveEventListener(GameEvent::OnCloseItemTipGuide,
                                         EventDispatcher::Func::Of<&PropGuide::CheckPropGuide>(this));
}

void PropGuide::CheckPropGuide() {
    // With 7 levels passed, level 8 goes on, while a replay of level 7 stops here.
    if (mGame->mPassLevelData.PassedCount() >= mGame->mCurrentLevelId) return;
    const std::vector<int> levels = GuideLevel();
    const auto at = std::find(levels.begin(), levels.end(), mGame->mCurrentLevelId);
    if (at != levels.end()) ShowPropGuide(static_cast<int>(at - levels.begin()));
}

void PropGuide::ShowPropGuide(int propIndex) {
    const std::vector<int> levels = GuideLevel();
    if (propIndex < 0 || static_cast<std::size_t>(propIndex) >= levels.size()) return;
    int itemId = 0;
    for (const auto& [item, level] : ItemRules::FirstLevels()) {
        // Should two items share a first level, the one visited last is taken.
        if (level == levels[static_cast<std::size_t>(propIndex)]) itemId = item;
    }
    ActiveItem* button = FindItemButton(GetNode(), itemId);
    if (!button) {
        engine::Log::Warning("PropGuide the game screen shows no button of item {}", itemId);
        return;
    }
    if (mMask.Get()) mMask.Get()->Destroy();
    // A handle rather than a pointer, since the button's node may be gone by the time of the tap.
    const engine::NodeHandle buttonNode(button->GetNode());
    GuideMaskController& mask =
        GuideMaskManager::Instance().ShowGuide(GetNode(), button->GetNode(), [this, buttonNode] {
            // The mask is destroyed and forgotten before the press, so OnClick runs with no mask
            // on record.
            if (engine::Node* node = mMask.Get()) node->Destroy();
            mMask.Reset();
            if (engine::Node* node = buttonNode.Get())
                if (auto* item = node->GetComponent<ActiveItem>()) item->OnClick();
        });
    mMask = engine::NodeHandle(mask.GetNode());
    mask.PlayItemFinger();
}

}  // namespace rebound
