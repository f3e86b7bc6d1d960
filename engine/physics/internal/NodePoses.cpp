#include "engine/physics/internal/NodePoses.h"

namespace engine::detail {
namespace {

// The board has a few parents of colliders: the board itself, the brick and ball containers.
constexpr std::size_t kInitialChains = 8;
// Versions of chains start above it; the parentless have it.
constexpr std::uint64_t kRootVersion = 1;

}  // namespace

NodePoses::NodePoses() : mNextVersion(kRootVersion + 1), mRootSeal(kRootVersion) {
    mChains.reserve(kInitialChains);
}

void NodePoses::BeginPass() {
    for (const auto& chain : mChains) chain->seal = 0;
}

void NodePoses::Moved(const Node& node) {
    for (const auto& chain : mChains) {
        for (const Chain::Link& link : chain->links) {
            if (link.node == &node) chain->seal = 0;
        }
    }
}

void NodePoses::ForgetUnseen() {
    // Freed chains keep their storage for the next parent, so parents that come and go allocate nothing.
    for (const auto& chain : mChains) {
        if (chain->seal == 0) chain->parent = nullptr;
    }
}

bool NodePoses::Refresh(const Node& node, SyncedPose& pose) {
    const Node* parent = node.Parent();
    const LocalPlace place = LocalPlace::Of(node.Transform());
    const Chain* chain = parent ? &Confirm(*parent) : nullptr;
    const std::uint64_t* seal = chain ? &chain->seal : &mRootSeal;
    // The parent's chain may just not have been confirmed in this pass yet.
    const bool same = pose.mParent == parent && pose.mPlace == place && pose.mChainVersion == *seal;
    pose.mChainSeal = seal;
    if (same) return false;
    const Pose2D world = Compose(place, chain);
    const bool changed = world.position != pose.mPosition || world.rotation != pose.mRotation;
    Store(pose, parent, place, chain, world);
    return changed;
}

Vec2 NodePoses::LocalPositionFor(const Node& node, Vec2 world) {
    const Node* parent = node.Parent();
    if (!parent) return world;
    const Chain& chain = Find(*parent);
    // WorldToLocal goes from the root down.
    Vec2 p = world;
    for (auto link = chain.links.rbegin(); link != chain.links.rend(); ++link) p = link->place.FromParent(p);
    return p;
}

void NodePoses::Settle(const Node& node, SyncedPose& pose) {
    const Node* parent = node.Parent();
    const Chain* chain = parent ? &Find(*parent) : nullptr;
    const LocalPlace place = LocalPlace::Of(node.Transform());
    Store(pose, parent, place, chain, Compose(place, chain));
}

Pose2D NodePoses::Compose(const LocalPlace& place, const Chain* chain) {
    // As RectTransform::Compose: the point goes up from the node, and the rotations are summed from the
    // root down, each ancestor's added to the sum of those above it.
    Pose2D pose;
    pose.position = place.ToParent({});
    float above = 0.0f;
    if (chain) {
        for (const Chain::Link& link : chain->links) pose.position = link.place.ToParent(pose.position);
        for (auto link = chain->links.rbegin(); link != chain->links.rend(); ++link)
            above = link->place.Rotation() + above;
    }
    pose.rotation = place.Rotation() + above;
    return pose;
}

void NodePoses::Store(SyncedPose& pose, const Node* parent, const LocalPlace& place, const Chain* chain,
                      Pose2D world) {
    const std::uint64_t* seal = chain ? &chain->seal : &mRootSeal;
    pose.mChainSeal = seal;
    pose.mParent = parent;
    pose.mPlace = place;
    pose.mChainVersion = *seal;
    pose.mPosition = world.position;
    pose.mRotation = world.rotation;
}

NodePoses::Chain& NodePoses::Confirm(const Node& parent) {
    Chain& chain = Find(parent);
    if (chain.seal == 0) {
        if (!Matches(chain, parent)) {
            Take(chain, parent);
            chain.version = mNextVersion++;
        }
        chain.seal = chain.version;
    }
    return chain;
}

NodePoses::Chain& NodePoses::Find(const Node& parent) {
    Chain* free = nullptr;
    for (const auto& chain : mChains) {
        if (chain->parent == &parent) return *chain;
        if (!chain->parent && !free) free = chain.get();
    }
    if (!free) free = mChains.emplace_back(std::make_unique<Chain>()).get();
    free->parent = &parent;
    Take(*free, parent);
    free->version = mNextVersion++;
    free->seal = free->version;
    return *free;
}

bool NodePoses::Matches(const Chain& chain, const Node& parent) {
    std::size_t i = 0;
    for (const Node* n = &parent; n; n = n->Parent(), ++i) {
        if (i == chain.links.size()) return false;
        const Chain::Link& link = chain.links[i];
        if (link.node != n || link.place != LocalPlace::Of(n->Transform())) return false;
    }
    return i == chain.links.size();
}

void NodePoses::Take(Chain& chain, const Node& parent) {
    chain.links.clear();
    for (const Node* n = &parent; n; n = n->Parent())
        chain.links.push_back({n, LocalPlace::Of(n->Transform())});
}

}  // namespace engine::detail
