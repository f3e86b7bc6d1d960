/*
 * Keeps copies of ancestor chains so that a node's world pose is recomputed when something it
 * depends on changed. Within a pass started by BeginPass, the first Refresh under a parent
 * confirms its chain against the tree and seals it with its version; later poses compare their
 * stored version with that seal. Moved clears the seals of chains through a node, and ForgetUnseen
 * frees chains left unsealed.
 */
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
    // A zero seal matches no stored version, so the quick test in Update fails for poses under a
    // parent until the chain is confirmed.
    for (const auto& chain : mChains) chain->seal = 0;
}

void NodePoses::MovedOnChains(const Node& node, SyncedPose& pose) {
    if (mLinksStale) ListLinks();
    bool onChains = false;
    for (const LinkOf& link : mLinks) {
        if (link.node != &node) continue;
        // The loop goes on after a hit, as a node may be an ancestor in several chains.
        link.chain->seal = 0;
        onChains = true;
    }
    if (!onChains) pose.mOffChainsAt = mLinksVersion;
}

void NodePoses::ListLinks() {
    mLinks.clear();
    for (const auto& chain : mChains) {
        for (const Chain::Link& link : chain->links) mLinks.push_back({link.node, chain.get()});
    }
    mLinksStale = false;
    ++mLinksVersion;
}

void NodePoses::ForgetUnseen() {
    // Freed chains keep their storage for the next parent, so parents that come and go allocate nothing.
    for (const auto& chain : mChains) {
        // Poses may still point at this seal; it stays 0 until Find gives the chain a new version,
        // which no old pose holds.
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
    pose.mChain = chain;
    if (same) return false;
    const Pose2D world = Compose(place, chain);
    const bool changed = world.position != pose.mPosition || world.rotation != pose.mRotation;
    Store(pose, parent, place, chain, seal, world);
    return changed;
}

NodePoses::Chain& NodePoses::Confirm(const Node& parent) {
    Chain& chain = Find(parent);
    if (chain.seal == 0) {
        if (!Matches(chain, parent)) {
            Take(chain, parent);
            // A fresh version makes poses computed from the old places differ from the seal.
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
    // A copy longer than the walk means that the chain lost ancestors at its root end.
    return i == chain.links.size();
}

void NodePoses::Take(Chain& chain, const Node& parent) {
    chain.links.clear();
    for (const Node* n = &parent; n; n = n->Parent()) {
        const RectTransform& t = n->Transform();
        const bool shiftOnly = t.localRotation == 0.0f && t.localScale.x == 1.0f && t.localScale.y == 1.0f;
        chain.links.push_back({n, LocalPlace::Of(t), shiftOnly, t.localPosition});
    }
    float above = 0.0f;
    // Float addition depends on order, so the sum starts at the root to give RectTransform's exact
    // bits.
    for (auto link = chain.links.rbegin(); link != chain.links.rend(); ++link)
        above = link->place.Rotation() + above;
    chain.rotation = above;
    mLinksStale = true;
}

}  // namespace engine::detail
