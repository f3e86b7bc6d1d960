#pragma once

#include <box2d/box2d.h>

#include <cstddef>
#include <vector>

namespace engine::detail {

/// The triggers' boxes for the swept check: in a Box2D tree, whose walk orders the triggers that a query
/// meets (the order in which their enters are queued), and copied into one flat array. At almost every step
/// a bullet's path meets no trigger's box at all; a look along a few boxes side by side tells so cheaper
/// than a walk down the tree, which in turn is cheaper for a board full of triggers.
class TriggerTree {
public:
    bool Empty() const { return mBoxes.empty(); }

    /// Returns the proxy of the trigger's box; the tree fattens it as Box2D's broad-phase does.
    int Create(const b2AABB& box, b2Fixture* trigger);
    void Move(int proxy, const b2AABB& box);
    void Destroy(int proxy);

    b2Fixture* TriggerOf(int proxy) const { return static_cast<b2Fixture*>(mTree.GetUserData(proxy)); }

    /// Whether a query of this box would meet some trigger: the tree's own test on the tree's own boxes.
    bool MeetsAny(const b2AABB& box) const {
        if (mBoxes.size() > kFewBoxes) return TreeMeetsAny(box);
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
    // Up to this many boxes a look along them all is quicker than the tree's walk.
    static constexpr std::size_t kFewBoxes = 16;

    bool TreeMeetsAny(const b2AABB& box) const;
    void Store(int proxy);

    b2DynamicTree mTree;
    // The tree's box of every trigger, without gaps, and each one's proxy.
    std::vector<b2AABB> mBoxes;
    std::vector<int> mProxies;
    // The place in mBoxes of each proxy of the tree (proxies are the indices of the tree's nodes).
    std::vector<int> mSlots;
};

}  // namespace engine::detail
