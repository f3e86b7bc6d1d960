/*
 * Keeps the node tree and drives component hooks through it. Adding, moving and detaching children
 * goes through TakeChildAt and PutChildAt, which hold the place of a walk in progress; then the
 * walk counts are corrected, the hierarchy flags refreshed, and only then hooks run, since a hook
 * may change the tree again. UpdateTree and FixedUpdateTree use the counts to pass over subtrees
 * with nothing to call.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Scene.h"

namespace engine {

Node::Node(std::string name) : mName(std::move(name)) {}

Node::~Node() {
    // Handles let go first: nothing reaches into a node that is being torn down.
    mDying = true;
    if (mLife) mLife->node = nullptr;
    // Own hooks first, while children and sibling components are still alive to be looked at.
    RunDestroyHooks();
    // Children go before components, the reverse of what plain member destruction would do, so
    // this node's components still exist while the hooks of its descendants run.
    mChildren.clear();
    mComponents.clear();
}

void Node::RunDestroyHooks() {
    for (std::size_t i = 0; i < mComponents.size(); ++i) {
        Component& c = *mComponents[i];
        Disable(c);
        // A component that never woke gets no OnDestroy. The flag also keeps Enable from switching
        // the component on again.
        if (c.mAwoken && !c.mDestroyed) {
            c.mDestroyed = true;
            c.OnDestroy();
        }
    }
}

void Node::RefreshActiveInHierarchy() {
    const bool now = mActive && (!mParent || mParent->mActiveInHierarchy);
    // Below a node whose answer holds, every answer holds already.
    if (now == mActiveInHierarchy) return;
    mActiveInHierarchy = now;
    for (const auto& child : mChildren) child->RefreshActiveInHierarchy();
}

void Node::SetActive(bool active) {
    if (mActive == active) return;
    const bool was = ActiveInHierarchy();
    mActive = active;
    // An inactive subtree is never walked, so its components drop out of its ancestors' walk counts.
    if (mParent) {
        // This node's own counts stay as they are: switching off a subtree with 3 updating
        // components takes 3 from the parent and upwards, and switching it on adds back whatever
        // the count is by then.
        mParent->mWalkedChildrenStale = true;
        const int sign = active ? 1 : -1;
        mParent->AdjustWalkCounts(sign * mUpdateCount, sign * mFixedUpdateCount);
    }
    RefreshActiveInHierarchy();
    const bool now = ActiveInHierarchy();
    if (was != now) PropagateActive(now);
}

void Node::PropagateActive(bool nowActive) {
    // The loops go by index because a hook may add components or children and so reallocate the
    // vectors; the reference to the component survives that, as the vector holds only pointers.
    for (std::size_t i = 0; i < mComponents.size(); ++i) {
        Component& c = *mComponents[i];
        if (nowActive) {
            Wake(c);
            Enable(c);
        } else {
            Disable(c);
        }
    }
    for (std::size_t i = 0; i < mChildren.size(); ++i) {
        if (mChildren[i]->mActive) mChildren[i]->PropagateActive(nowActive);
    }
}

Node& Node::Root() {
    Node* n = this;
    while (n->mParent) n = n->mParent;
    return *n;
}

Scene* Node::GetScene() {
    return Root().mScene;
}

std::size_t Node::SiblingIndex() const {
    return mParent ? mParent->IndexOfChild(*this) : 0;
}

std::size_t Node::IndexOfChild(const Node& child) const {
    for (std::size_t i = 0; i < mChildren.size(); ++i) {
        if (mChildren[i].get() == &child) return i;
    }
    throw std::logic_error("Node: " + child.mName + " is not a child of " + mName);
}

std::unique_ptr<Node> Node::TakeChildAt(std::size_t index) {
    std::unique_ptr<Node> owned = std::move(mChildren[index]);
    mChildren.erase(mChildren.begin() + static_cast<std::ptrdiff_t>(index));
    mWalkedChildrenStale = true;
    // Removing a child at or before the cursor steps it back, so the loop's increment lands on the
    // right one: in A B C with the cursor at 1, taking B leaves 0, and the increment reaches C,
    // now at 1. PutChildAt does the opposite.
    if (mWalking && static_cast<std::ptrdiff_t>(index) <= mWalkCursor) --mWalkCursor;
    return owned;
}

void Node::PutChildAt(std::size_t index, std::unique_ptr<Node> child) {
    mChildren.insert(mChildren.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
    mWalkedChildrenStale = true;
    if (mWalking && static_cast<std::ptrdiff_t>(index) <= mWalkCursor) ++mWalkCursor;
}

void Node::SetSiblingIndex(std::size_t index) {
    if (!mParent) return;
    Node& parent = *mParent;
    const std::size_t from = SiblingIndex();
    index = std::min(index, parent.mChildren.size() - 1);
    if (index == from) return;
    // The child is taken out before the insertion, so index is its final place: moving A to 2 in A
    // B C D goes through B C D to B C A D.
    parent.PutChildAt(index, parent.TakeChildAt(from));
}

Node& Node::AddChild(std::unique_ptr<Node> child) {
    if (!child) throw std::logic_error("Node::AddChild: no child");
    if (child->mParent) throw std::logic_error("Node::AddChild: " + child->mName + " already has a parent");
    for (const Node* n = this; n; n = n->mParent) {
        if (n == child.get())
            throw std::logic_error("Node::AddChild: " + child->mName + " would become its own ancestor");
    }
    // A parentless active node already counts as active, so its hooks may have run before it got a
    // parent; they run here only if the new parent changes the answer.
    const bool was = child->ActiveInHierarchy();
    Node& ref = *child;
    child->mParent = this;
    PutChildAt(mChildren.size(), std::move(child));
    if (ref.mActive) AdjustWalkCounts(ref.mUpdateCount, ref.mFixedUpdateCount);
    ref.RefreshActiveInHierarchy();
    const bool now = ref.ActiveInHierarchy();
    if (was != now) ref.PropagateActive(now);
    return ref;
}

Node& Node::CreateChild(std::string name) {
    return AddChild(std::make_unique<Node>(std::move(name)));
}

std::unique_ptr<Node> Node::DetachChild(Node& child) {
    auto it =
        std::find_if(mChildren.begin(), mChildren.end(), [&](const auto& c) { return c.get() == &child; });
    if (it == mChildren.end())
        throw std::logic_error("Node::DetachChild: " + child.mName + " is not a child of " + mName);
    if (child.mWalking)
        throw std::logic_error("Node::DetachChild: " + child.mName + " is being walked; use Destroy()");
    const bool was = child.ActiveInHierarchy();
    std::unique_ptr<Node> owned = TakeChildAt(static_cast<std::size_t>(it - mChildren.begin()));
    owned->mParent = nullptr;
    if (owned->mActive) AdjustWalkCounts(-owned->mUpdateCount, -owned->mFixedUpdateCount);
    owned->RefreshActiveInHierarchy();
    const bool now = owned->ActiveInHierarchy();
    // A child leaving an inactive parent can become active on its own, which wakes and enables its
    // components here.
    if (was != now) owned->PropagateActive(now);
    return owned;
}

void Node::SetParent(Node& newParent) {
    if (mParent == &newParent) return;
    for (const Node* n = &newParent; n; n = n->mParent) {
        if (n == this) throw std::logic_error("Node::SetParent: " + mName + " would become its own ancestor");
    }
    if (!mParent)
        throw std::logic_error("Node::SetParent: " + mName + " is owned by the caller; use AddChild");
    const bool was = ActiveInHierarchy();
    std::unique_ptr<Node> self = mParent->TakeChildAt(SiblingIndex());
    // The old parent has to give back the counts before mParent changes.
    if (mActive) mParent->AdjustWalkCounts(-mUpdateCount, -mFixedUpdateCount);
    mParent = &newParent;
    newParent.PutChildAt(newParent.mChildren.size(), std::move(self));
    if (mActive) newParent.AdjustWalkCounts(mUpdateCount, mFixedUpdateCount);
    RefreshActiveInHierarchy();
    const bool now = ActiveInHierarchy();
    if (was != now) PropagateActive(now);
}

Node* Node::FindDirectChild(const std::string& name) const {
    for (const auto& c : mChildren) {
        if (c->mName == name) return c.get();
    }
    return nullptr;
}

void Node::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.mNode = this;
    mComponents.push_back(std::move(component));
    // A new component counts as taking both calls whatever it does; the walks drop it once they
    // find its skip flag set. Counting comes before the hooks, so Awake meets finished totals.
    c.mCountedUpdate = true;
    c.mCountedFixedUpdate = true;
    ++mOwnUpdateCount;
    ++mOwnFixedUpdateCount;
    AdjustWalkCounts(1, 1);
    if (ActiveInHierarchy()) {
        Wake(c);
        Enable(c);
    }
}

void Node::Destroy() {
    // A node inside a subtree that is already going away goes with it.
    for (const Node* n = this; n; n = n->mParent) {
        if (n->mDestroyPending) return;
    }
    Scene* scene = GetScene();
    if (!scene)
        throw std::logic_error("Node::Destroy: " + mName + " is not in a scene; its owner deletes it");
    if (!mParent) throw std::logic_error("Node::Destroy: the scene root cannot be destroyed");
    mDestroyPending = true;
    scene->QueueDestroy(*this);
}

void Node::AdjustWalkCounts(int update, int fixedUpdate) {
    for (Node* n = this; n; n = n->mParent) {
        // A subtree that starts or stops taking Update changes its parent's list of walked children.
        if (n->mParent && (n->mUpdateCount == 0) != (n->mUpdateCount + update == 0))
            n->mParent->mWalkedChildrenStale = true;
        n->mUpdateCount += update;
        n->mFixedUpdateCount += fixedUpdate;
        // An inactive node keeps its own totals current, but its ancestors leave them out until
        // SetActive adds them.
        if (!n->mActive) break;
    }
}

void Node::WalkUpdate(Component& c) {
    if (c.mCountedUpdate) return;
    c.mCountedUpdate = true;
    ++mOwnUpdateCount;
    AdjustWalkCounts(1, 0);
}

void Node::StopWalkingUpdate(Component& c) {
    if (!c.mCountedUpdate) return;
    c.mCountedUpdate = false;
    --mOwnUpdateCount;
    AdjustWalkCounts(-1, 0);
}

// Marks a node as the walk's way down for as long as the walk is inside it, exceptions included.
class Node::WalkMark {
public:
    explicit WalkMark(Node& node) : mNode(node) { mNode.mWalking = true; }
    ~WalkMark() {
        mNode.mWalking = false;
        mNode.mWalkCursor = -1;
    }
    WalkMark(const WalkMark&) = delete;
    WalkMark& operator=(const WalkMark&) = delete;

private:
    Node& mNode;
};

void Node::UpdateTree(std::uint64_t walk) {
    // The stamp turns away a node already walked under this number, such as one moved further
    // along by a hook. Both kinds of walk share it and it starts at 0, so the caller needs a fresh
    // non-zero number for each walk.
    if (!mActive || mDestroyPending || mUpdateCount == 0 || mWalkStamp == walk) return;
    mWalkStamp = walk;
    WalkMark mark(*this);
    // The size is read again on each pass, so a component added by a hook can be reached in the
    // same walk.
    for (std::size_t i = 0; mOwnUpdateCount != 0 && i < mComponents.size(); ++i) {
        Component& c = *mComponents[i];
        if (!c.mEnabled || !c.mEnableCalled || !c.mCountedUpdate) continue;
        if (!c.mStarted) {
            c.mStarted = true;
            c.Start();
            // Start may have switched off the node or the component; Update then waits for a later
            // walk, and Start is not repeated.
            if (!mActive || !c.mEnabled) continue;
        }
        // Asleep before its first walk: started, never updated.
        if (!c.mSkipsUpdate) c.Update();
        if (c.mSkipsUpdate) StopWalkingUpdate(c);
    }
    // A container of hundreds of idle bricks is passed over here, without a look at each of them as long as
    // the list of walked children holds. Once something changes during the walk, the rest of the children
    // are looked at one by one, each when the walk reaches it.
    if (mWalkedChildrenStale) ListWalkedChildren();
    std::size_t listed = 0;
    for (mWalkCursor = 0; mWalkCursor < static_cast<std::ptrdiff_t>(mChildren.size()); ++mWalkCursor) {
        // With six children and 1 and 4 listed, the cursor jumps from 0 to 1, steps to 2, jumps to
        // 4, steps to 5 and finds the list used up. Once stale, the list is left alone, since its
        // places may no longer fit.
        if (!mWalkedChildrenStale) {
            while (listed < mWalkedChildren.size() && mWalkedChildren[listed] < mWalkCursor) ++listed;
            if (listed == mWalkedChildren.size()) break;
            mWalkCursor = mWalkedChildren[listed];
        }
        Node& child = *mChildren[static_cast<std::size_t>(mWalkCursor)];
        if (child.mUpdateCount != 0 && child.mActive) child.UpdateTree(walk);
    }
}

void Node::ListWalkedChildren() {
    mWalkedChildren.clear();
    for (std::size_t i = 0; i < mChildren.size(); ++i) {
        const Node& child = *mChildren[i];
        // This has to be the test that UpdateTree's loop makes, or the jumps would miss a child
        // that the one-by-one walk enters.
        if (child.mUpdateCount != 0 && child.mActive)
            mWalkedChildren.push_back(static_cast<std::uint32_t>(i));
    }
    mWalkedChildrenStale = false;
}

void Node::FixedUpdateTree(std::uint64_t walk) {
    if (!mActive || mDestroyPending || mFixedUpdateCount == 0 || mWalkStamp == walk) return;
    mWalkStamp = walk;
    WalkMark mark(*this);
    for (std::size_t i = 0; mOwnFixedUpdateCount != 0 && i < mComponents.size(); ++i) {
        Component& c = *mComponents[i];
        // This walk never runs Start, so a component waits here, still counted, until UpdateTree
        // has started it.
        if (!c.mEnabled || !c.mEnableCalled || !c.mStarted || !c.mCountedFixedUpdate) continue;
        c.FixedUpdate();
        if (c.mSkipsFixedUpdate) {
            c.mCountedFixedUpdate = false;
            --mOwnFixedUpdateCount;
            AdjustWalkCounts(0, -1);
        }
    }
    for (mWalkCursor = 0; mWalkCursor < static_cast<std::ptrdiff_t>(mChildren.size()); ++mWalkCursor) {
        Node& child = *mChildren[static_cast<std::size_t>(mWalkCursor)];
        if (child.mFixedUpdateCount != 0 && child.mActive) child.FixedUpdateTree(walk);
    }
}

void Node::Wake(Component& c) {
    if (c.mAwoken) return;
    // Set before the call, so an Awake that changes activity and comes back here does not run
    // twice.
    c.mAwoken = true;
    c.Awake();
}

void Node::Enable(Component& c) {
    // Together with Disable, mEnableCalled pairs each OnEnable with one OnDisable, however often
    // activity is propagated.
    if (c.mEnableCalled || !c.mEnabled || c.mDestroyed) return;
    c.mEnableCalled = true;
    c.OnEnable();
}

void Node::Disable(Component& c) {
    if (!c.mEnableCalled) return;
    c.mEnableCalled = false;
    c.OnDisable();
}

}  // namespace engine
