/*
 * Moves effect nodes between bricks and a hidden container, with a stack of free ones per template
 * path. Borrow takes the one returned last or instantiates another. GiveBack needs the path used
 * for borrowing, or the effect would later be lent as one of another kind.
 */
#include "board/effects/BrickEffectPool.h"

#include "board/effects/MaterialResorter.h"
#include "engine/core/Node.h"
#include "engine/core/Template.h"

namespace rebound {

void BrickEffectPool::Init(engine::Node& container) {
    if (mContainer == &container) return;
    // Effects of another tree are gone with it.
    mFree.clear();
    mContainer = &container;
    mContainer->SetActive(false);
}

engine::Node* BrickEffectPool::Borrow(std::string_view path, engine::Node& brick) {
    if (!mContainer) return nullptr;
    auto free = mFree.find(path);
    if (free != mFree.end() && !free->second.empty()) {
        engine::Node* effect = free->second.back();
        free->second.pop_back();
        effect->SetParent(brick);
        return effect;
    }
    auto templ = MaterialResorter::Instance().LoadTemplateAndResort(path);
    if (!templ) return nullptr;
    auto effect = templ->Instantiate();
    effect->SetActive(false);
    return &brick.AddChild(std::move(effect));
}

void BrickEffectPool::GiveBack(std::string_view path, engine::Node& effect) {
    effect.SetActive(false);
    effect.SetParent(*mContainer);
    auto free = mFree.find(path);
    // The string key is built just for a path's first return; the map's transparent comparison
    // lets find take the view as it is.
    if (free == mFree.end()) free = mFree.emplace(std::string(path), std::vector<engine::Node*>{}).first;
    free->second.push_back(&effect);
}

}  // namespace rebound
