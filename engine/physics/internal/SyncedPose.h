#pragma once

#include <bit>
#include <cstdint>

#include "engine/core/RectTransform.h"
#include "engine/core/Vec2.h"

namespace engine {
class Node;
}

namespace engine::detail {

struct PoseChain;

/// The bits of the values of a RectTransform that place its node relative to its parent: the local
/// position, scale and rotation (the rect and anchors size the node but do not move it). Equal bits give
/// the very same pose, where comparing floats would take -0 for 0 and never match a NaN.
struct LocalPlace {
    std::uint64_t position = 0;
    std::uint64_t scale = 0;
    std::uint32_t rotation = 0;

    static LocalPlace Of(const RectTransform& t) {
        return {std::bit_cast<std::uint64_t>(t.localPosition), std::bit_cast<std::uint64_t>(t.localScale),
                std::bit_cast<std::uint32_t>(t.localRotation)};
    }
    bool operator==(const LocalPlace&) const = default;

    /// RectTransform's step from the node's space into its parent's, on these values.
    Vec2 ToParent(Vec2 p) const {
        return RectTransform::ToParentSpace(p, std::bit_cast<Vec2>(position), std::bit_cast<Vec2>(scale),
                                            Rotation());
    }
    /// RectTransform's step from the parent's space into the node's.
    Vec2 FromParent(Vec2 p) const {
        return RectTransform::FromParentSpace(p, std::bit_cast<Vec2>(position), std::bit_cast<Vec2>(scale),
                                              Rotation());
    }
    float Rotation() const { return std::bit_cast<float>(rotation); }
};

/// A node's world pose (canvas units, degrees) as the world last synchronised a body with it, together with
/// what that pose was computed from, so that NodePoses can tell an unmoved node without walking its
/// ancestors again.
class SyncedPose {
public:
    Vec2 Position() const { return mPosition; }
    float Rotation() const { return mRotation; }

    /// Takes a pose worked out elsewhere; the next NodePoses::Update computes the node's pose afresh.
    void Set(Vec2 position, float rotation) {
        mPosition = position;
        mRotation = rotation;
        mChainVersion = kUntrusted;
    }

private:
    friend class NodePoses;

    // No chain ever has this version.
    static constexpr std::uint64_t kUntrusted = ~std::uint64_t{0};
    // What a pose that never saw a chain points at; it matches no version either.
    static constexpr std::uint64_t kNoChain = 0;

    Vec2 mPosition;
    float mRotation = 0.0f;
    // The node's parent and own place, and the version of the parent's chain, when the pose was computed.
    const Node* mParent = nullptr;
    LocalPlace mPlace;
    std::uint64_t mChainVersion = kUntrusted;
    // The version that the parent's chain was confirmed to have in the current pass, or 0 before that.
    const std::uint64_t* mChainSeal = &kNoChain;
    // The parent's chain whose seal that is (none for a node without a parent); current while the seal
    // matches mChainVersion, as chains taken anew get versions never seen before.
    const PoseChain* mChain = nullptr;
    // The version of NodePoses' links at which the node was found on none of its chains, or 0.
    std::uint64_t mOffChainsAt = 0;
};

}  // namespace engine::detail
