#pragma once

#include <box2d/box2d.h>

#include <cstddef>
#include <vector>

namespace engine::detail {

/// The triggers' boxes for the swept check: in a Box2D tree, whose walk orders the triggers that a query
/// meets (the order in which their enters are queued), and copied into one flat array. On a board of a few
/// triggers a bullet's path meets no trigger's box at almost every step, and a look along those boxes side
/// by side tells so cheaper than the walks down the tree that sweeping its fixtures takes.
class TriggerTree {
public:
    bool Empty() const { return mBoxes.empty(); }

    /// Returns the proxy of the trigger's box; the tree fattens it as Box2D's broad-phase does.
    int Create(const b2AABB& box, b2Fixture* trigger);
    void Move(int proxy, const b2AABB& box);
    void Destroy(int proxy);

    b2Fixture* TriggerOf(int proxy) const { return static_cast<b2Fixture*>(mTree.GetUserData(proxy)); }

    /// False when a query of this box would meet no trigger: the tree's own test on the tree's own boxes.
    /// True when it might: on a board of many triggers most paths meet one, and the look would be wasted.
    bool MayMeet(const b2AABB& box) const {
        if (mBoxes.size() > kFewBoxes) return true;
        for (const b2AABB& trigger : mBoxes) {
            if (b2TestOverlap(trigger, box)) return true;
        }
        return false;
    }
    /// Calls callback->QueryCallback(proxy) for each trigger whose box overlaps box, in the tree's order.
    template <typename T>
    void Query(T* callback, const b2AABB& box) const {
        mTree.Query(callback, box);
    }

private:
    // Up to this many boxes a look along them all costs less than it spares.
    static constexpr std::size_t kFewBoxes = 16;

    void Store(int proxy);

    b2DynamicTree mTree;
    // The tree's box of every trigger, without gaps, and each one's proxy.
    std::vector<b2AABB> mBoxes;
    std::vector<int> mProxies;
    // The place in mBoxes of each proxy of the tree (proxies are the indices of the tree's nodes).
    std::vector<int> mSlots;
};

}  // namespace engine::detail
