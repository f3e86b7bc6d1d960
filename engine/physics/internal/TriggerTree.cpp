/*
 * Keeps a Box2D tree of trigger boxes in step with a gapless array of the same fat boxes. mSlots
 * maps a tree proxy to its array place, so Create, Move and Destroy update both sides, and Destroy
 * fills the hole with the last entry.
 */
#include "engine/physics/internal/TriggerTree.h"

#include <cassert>
#include <cstddef>

namespace engine::detail {

int TriggerTree::Create(const b2AABB& box, b2Fixture* trigger) {
    const int proxy = mTree.CreateProxy(box, trigger);
    if (static_cast<std::size_t>(proxy) >= mSlots.size())
        mSlots.resize(static_cast<std::size_t>(proxy) + 1, -1);
    mSlots[static_cast<std::size_t>(proxy)] = static_cast<int>(mBoxes.size());
    mBoxes.push_back(mTree.GetFatAABB(proxy));
    mProxies.push_back(proxy);
    return proxy;
}

void TriggerTree::Move(int proxy, const b2AABB& box) {
    // The tree keeps its fat box while the new one fits inside it.
    if (mTree.MoveProxy(proxy, box, b2Vec2(0.0f, 0.0f))) Store(proxy);
}

void TriggerTree::Destroy(int proxy) {
    const std::size_t slot = static_cast<std::size_t>(mSlots[static_cast<std::size_t>(proxy)]);
    assert(mProxies[slot] == proxy);
    mTree.DestroyProxy(proxy);
    mSlots[static_cast<std::size_t>(proxy)] = -1;
    const int last = mProxies.back();
    mBoxes[slot] = mBoxes.back();
    mProxies[slot] = last;
    mBoxes.pop_back();
    mProxies.pop_back();
    // With proxies 5, 7, 9 in places 0, 1, 2, destroying 5 puts 9 in place 0; when the last one
    // itself goes, its slot must stay -1.
    if (last != proxy) mSlots[static_cast<std::size_t>(last)] = static_cast<int>(slot);
}

void TriggerTree::Store(int proxy) {
    mBoxes[static_cast<std::size_t>(mSlots[static_cast<std::size_t>(proxy)])] = mTree.GetFatAABB(proxy);
}

}  // namespace engine::detail
