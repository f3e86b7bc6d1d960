#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Node.h"
#include "engine/physics/internal/SyncedPose.h"

namespace engine::detail {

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
    /// The node moved during the pass: the chains through it are compared again at their next use.
    void Moved(const Node& node);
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
    /// finds it. The node was given to Update in this pass (so its parent's chain is confirmed).
    Vec2 LocalPositionFor(const Node& node, Vec2 world);
    /// After the node itself, and none of its ancestors, moved since it was given to Update in this pass:
    /// brings pose up to it, as Update would, without a walk up the tree.
    void Settle(const Node& node, SyncedPose& pose);

private:
    // The places of a parent and of its ancestors, the parent first, as a pass last found them.
    struct Chain {
        struct Link {
            const Node* node = nullptr;
            LocalPlace place;
        };
        const Node* parent = nullptr;  // null: free for another parent
        // Changes whenever a place of the chain did; never reused.
        std::uint64_t version = 0;
        // version once confirmed in the current pass, 0 before that.
        std::uint64_t seal = 0;
        std::vector<Link> links;
    };

    /// Update once the quick test failed: confirms the parent's chain and computes the pose if it must.
    bool Refresh(const Node& node, SyncedPose& pose);
    /// The parent's chain, confirmed (or taken anew) in this pass.
    Chain& Confirm(const Node& parent);
    Chain& Find(const Node& parent);
    static bool Matches(const Chain& chain, const Node& parent);
    static void Take(Chain& chain, const Node& parent);
    /// The world pose of a node with the given place under the chain's parent (no chain: no parent).
    static Pose2D Compose(const LocalPlace& place, const Chain* chain);
    /// Takes the pose computed for a node with this place under this parent and chain.
    void Store(SyncedPose& pose, const Node* parent, const LocalPlace& place, const Chain* chain,
               Pose2D world);

    // Chains stay where they are, so that poses can point at their seals.
    std::vector<std::unique_ptr<Chain>> mChains;
    std::uint64_t mNextVersion;
    // The empty chain of a node without a parent, which never changes.
    std::uint64_t mRootSeal;
};

}  // namespace engine::detail
