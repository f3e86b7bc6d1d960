#include "engine/core/Node.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Scene.h"

namespace engine {

Node::Node(std::string name) : mName(std::move(name)) {}

Node::~Node() {
    // Own hooks first, while children and sibling components are still alive to be looked at.
    RunDestroyHooks();
    mChildren.clear();
    mComponents.clear();
}

void Node::RunDestroyHooks() {
    for (std::size_t i = 0; i < mComponents.size(); ++i) {
        Component& c = *mComponents[i];
        Disable(c);
        if (c.mAwoken && !c.mDestroyed) {
            c.mDestroyed = true;
            c.OnDestroy();
        }
    }
}

bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->mParent) {
        if (!n->mActive) return false;
    }
    return true;
}

void Node::SetActive(bool active) {
    if (mActive == active) return;
    const bool was = ActiveInHierarchy();
    mActive = active;
    // An inactive subtree is never walked, so its components drop out of its ancestors' walk counts.
    if (mParent) {
        const int sign = active ? 1 : -1;
        mParent->AdjustWalkCounts(sign * mUpdateCount, sign * mFixedUpdateCount);
    }
    const bool now = ActiveInHierarchy();
    if (was != now) PropagateActive(now);
}

void Node::PropagateActive(bool nowActive) {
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
    if (!mParent) return 0;
    const auto& siblings = mParent->mChildren;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return i;
    }
    return 0;
}

void Node::SetSiblingIndex(std::size_t index) {
    if (!mParent) return;
    auto& siblings = mParent->mChildren;
    const std::size_t from = SiblingIndex();
    index = std::min(index, siblings.size() - 1);
    auto self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

Node& Node::AddChild(std::unique_ptr<Node> child) {
    if (!child) throw std::logic_error("Node::AddChild: no child");
    if (child->mParent) throw std::logic_error("Node::AddChild: " + child->mName + " already has a parent");
    for (const Node* n = this; n; n = n->mParent) {
        if (n == child.get())
            throw std::logic_error("Node::AddChild: " + child->mName + " would become its own ancestor");
    }
    const bool was = child->ActiveInHierarchy();
    Node& ref = *child;
    child->mParent = this;
    mChildren.push_back(std::move(child));
    if (ref.mActive) AdjustWalkCounts(ref.mUpdateCount, ref.mFixedUpdateCount);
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
    const bool was = child.ActiveInHierarchy();
    std::unique_ptr<Node> owned = std::move(*it);
    mChildren.erase(it);
    owned->mParent = nullptr;
    if (owned->mActive) AdjustWalkCounts(-owned->mUpdateCount, -owned->mFixedUpdateCount);
    const bool now = owned->ActiveInHierarchy();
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
    auto& siblings = mParent->mChildren;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    if (mActive) mParent->AdjustWalkCounts(-mUpdateCount, -mFixedUpdateCount);
    mParent = &newParent;
    newParent.mChildren.push_back(std::move(self));
    if (mActive) newParent.AdjustWalkCounts(mUpdateCount, mFixedUpdateCount);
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
    c.mCountedUpdate = true;
    c.mCountedFixedUpdate = true;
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
        n->mUpdateCount += update;
        n->mFixedUpdateCount += fixedUpdate;
        if (!n->mActive) break;
    }
}

void Node::UpdateTree() {
    if (!mActive || mDestroyPending || mUpdateCount == 0) return;
    for (std::size_t i = 0; i < mComponents.size(); ++i) {
        Component& c = *mComponents[i];
        if (!c.mEnabled || !c.mEnableCalled || !c.mCountedUpdate) continue;
        if (!c.mStarted) {
            c.mStarted = true;
            c.Start();
            if (!mActive || !c.mEnabled) continue;
        }
        c.Update();
        if (c.mSkipsUpdate && c.mCountedUpdate) {
            c.mCountedUpdate = false;
            AdjustWalkCounts(-1, 0);
        }
    }
    for (std::size_t i = 0; i < mChildren.size(); ++i) mChildren[i]->UpdateTree();
}

void Node::FixedUpdateTree() {
    if (!mActive || mDestroyPending || mFixedUpdateCount == 0) return;
    for (std::size_t i = 0; i < mComponents.size(); ++i) {
        Component& c = *mComponents[i];
        if (!c.mEnabled || !c.mEnableCalled || !c.mStarted || !c.mCountedFixedUpdate) continue;
        c.FixedUpdate();
        if (c.mSkipsFixedUpdate) {
            c.mCountedFixedUpdate = false;
            AdjustWalkCounts(0, -1);
        }
    }
    for (std::size_t i = 0; i < mChildren.size(); ++i) mChildren[i]->FixedUpdateTree();
}

void Node::Wake(Component& c) {
    if (c.mAwoken) return;
    c.mAwoken = true;
    c.Awake();
}

void Node::Enable(Component& c) {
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
