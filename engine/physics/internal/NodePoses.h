#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Node.h"
#include "engine/physics/internal/SyncedPose.h"

namespace engine::detail {

/// The places of a parent and of its ancestors, the parent first, as a pass of NodePoses last found them.
struct PoseChain {
    struct Link {
        const Node* node = nullptr;
        LocalPlace place;
        // Neither turned nor scaled, as containers usually are: RectTransform's step through such a
        // link is the bare shift, bit for bit, and the chains are walked for every moving body at every
        // step.
        bool shiftOnly = false;
        Vec2 shift;

        Vec2 ToParent(Vec2 p) const { return shiftOnly ? p + shift : place.ToParent(p); }
        Vec2 FromParent(Vec2 p) const { return shiftOnly ? p - shift : place.FromParent(p); }
    };
    const Node* parent = nullptr;  // null: free for another parent
    // Changes whenever a place of the chain did; never reused.
    std::uint64_t version = 0;
    // version once confirmed in the current pass, 0 before that.
    std::uint64_t seal = 0;
    std::vector<Link> links;
    // The links' rotations summed from the root down, as RectTransform sums them.
    float rotation = 0.0f;
};

/// Tells which nodes moved since the world last synchronised a body with them, without walking the ancestors
/// of every node at every step. A node's world pose depends on nothing but the local position, scale and
/// rotation of the node and of each ancestor. RectTransform has no change notifications, so each distinct
/// parent's chain of those values is compared with a copy once per pass (the bricks share one container),
/// and a node whose parent, own values and parent chain are as they were keeps its pose.
class NodePoses {
public:
    NodePoses();

    /// Starts a pass. Until the next one no ancestor of a node given to Update may move unless Moved tells
    /// of it (the node itself may: its own values are compared at every call).
    void BeginPass();
    /// The node, whose pose this is, moved during the pass: the chains through it are compared again at
    /// their next use. Most such nodes are balls, which no chain passes through; the pose remembers that
    /// until the chains change, so a ball's move costs no look along them.
    void Moved(const Node& node, SyncedPose& pose) {
        if (!mLinksStale && pose.mOffChainsAt == mLinksVersion) return;
        MovedOnChains(node, pose);
    }
    /// Frees the chains of parents that no node of this pass had; for a pass that saw every node.
    void ForgetUnseen();

    /// Brings pose up to the node's world pose; true when that differs from the pose it had (compared as
    /// floats). A pose that has to be computed is composed from the parent's chain by RectTransform's own
    /// steps in their order, so it has the very bits that WorldPosition and WorldRotation give.
    bool Update(const Node& node, SyncedPose& pose) {
        // One test for the usual case, as the hundred-odd bricks are tested at every step.
        const LocalPlace place = LocalPlace::Of(node.Transform());
        const std::uint64_t differs =
            (std::bit_cast<std::uintptr_t>(node.Parent()) ^ std::bit_cast<std::uintptr_t>(pose.mParent)) |
            (place.position ^ pose.mPlace.position) | (place.scale ^ pose.mPlace.scale) |
            (place.rotation ^ pose.mPlace.rotation) | (*pose.mChainSeal ^ pose.mChainVersion);
        if (differs == 0) return false;
        return Refresh(node, pose);
    }

    /// The local position that puts the node at a world position, as RectTransform::SetWorldPosition
    /// finds it. Update found the node unmoved in this pass (so its parent's chain is confirmed).
    static Vec2 LocalPositionFor(const SyncedPose& pose, Vec2 world) {
        const PoseChain* chain = pose.mChain;
        if (!chain) return world;
        // WorldToLocal goes from the root down.
        Vec2 p = world;
        for (auto link = chain->links.rbegin(); link != chain->links.rend(); ++link) p = link->FromParent(p);
        return p;
    }
    /// After the node itself, and none of its ancestors, moved since Update found it unmoved in this pass:
    /// brings pose up to it, as Update would, without a walk up the tree.
    static void Settle(const Node& node, SyncedPose& pose) {
        const PoseChain* chain = pose.mChain;
        const LocalPlace place = LocalPlace::Of(node.Transform());
        Store(pose, node.Parent(), place, chain, pose.mChainSeal, Compose(place, chain));
    }

private:
    using Chain = PoseChain;

    void MovedOnChains(const Node& node, SyncedPose& pose);
    /// Update once the quick test failed: confirms the parent's chain and computes the pose if it must.
    bool Refresh(const Node& node, SyncedPose& pose);
    /// The parent's chain, confirmed (or taken anew) in this pass.
    Chain& Confirm(const Node& parent);
    Chain& Find(const Node& parent);
    static bool Matches(const Chain& chain, const Node& parent);
    void Take(Chain& chain, const Node& parent);
    /// The world pose of a node with the given place under the chain's parent (no chain: no parent). As
    /// RectTransform::Compose: the point goes up from the node, and the rotations are summed from the root
    /// down, each ancestor's added to the sum of those above it.
    static Pose2D Compose(const LocalPlace& place, const Chain* chain) {
        Pose2D pose;
        pose.position = place.ToParent({});
        float above = 0.0f;
        if (chain) {
            for (const Chain::Link& link : chain->links) pose.position = link.ToParent(pose.position);
            above = chain->rotation;
        }
        pose.rotation = place.Rotation() + above;
        return pose;
    }
    /// Takes the pose computed for a node with this place under this parent and chain, whose seal is given.
    static void Store(SyncedPose& pose, const Node* parent, const LocalPlace& place, const Chain* chain,
                      const std::uint64_t* seal, Pose2D world) {
        pose.mChainSeal = seal;
        pose.mChain = chain;
        pose.mParent = parent;
        pose.mPlace = place;
        pose.mChainVersion = *seal;
        pose.mPosition = world.position;
        pose.mRotation = world.rotation;
    }
    /// Brings mLinks up to the chains.
    void ListLinks();

    // Chains stay where they are, so that poses can point at them and their seals.
    std::vector<std::unique_ptr<Chain>> mChains;
    // Every link of every chain with its chain, in one array: a moved node is looked up at every step of
    // every moving body.
    struct LinkOf {
        const Node* node;
        Chain* chain;
    };
    std::vector<LinkOf> mLinks;
    bool mLinksStale = false;
    // Changes whenever mLinks does; never 0, which poses start with.
    std::uint64_t mLinksVersion = 1;
    std::uint64_t mNextVersion;
    // The empty chain of a node without a parent, which never changes.
    std::uint64_t mRootSeal;
};

}  // namespace engine::detail
