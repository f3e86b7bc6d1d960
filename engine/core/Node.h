#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/NodeHandle.h"
#include "engine/core/RectTransform.h"

namespace engine {

class Scene;

/// A named, tagged object of the scene tree. A node owns its children and components; its address is its
/// identity and never changes; hold one that may go away through a NodeHandle. Destruction through
/// Destroy() is deferred to the end of the frame. While the scene walks the tree, nodes may be added,
/// moved and re-ordered: the walk keeps its place, so no node is skipped and none is walked twice in one
/// walk; a node moved into the part the walk has passed waits for the next one. Detaching a node that the
/// walk is inside is refused (it would be deleted under the walk's feet): use Destroy().
class Node {
public:
    explicit Node(std::string name = "Node");
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    const std::string& Tag() const { return mTag; }
    void SetTag(std::string tag) { mTag = std::move(tag); }

    bool ActiveSelf() const { return mActive; }
    /// Active itself and every ancestor too; kept up to date by every change of activity or parent, so that
    /// the per-frame and per-contact callers pay no walk up the tree.
    bool ActiveInHierarchy() const { return mActiveInHierarchy; }
    void SetActive(bool active);

    RectTransform& Transform() { return mTransform; }
    const RectTransform& Transform() const { return mTransform; }

    Node* Parent() const { return mParent; }
    /// Topmost ancestor (this node when it has no parent).
    Node& Root();
    /// The scene whose tree holds this node, or none for a detached subtree.
    Scene* GetScene();

    std::size_t ChildCount() const { return mChildren.size(); }
    Node& Child(std::size_t index) const { return *mChildren.at(index); }
    const std::vector<std::unique_ptr<Node>>& Children() const { return mChildren; }
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);

    /// Takes ownership of child and appends it; returns it.
    Node& AddChild(std::unique_ptr<Node> child);
    Node& CreateChild(std::string name);
    /// Moves this node under newParent (appended last), keeping its local transform.
    void SetParent(Node& newParent);
    /// Releases a child from this node; the caller takes ownership. Throws std::logic_error while the walk
    /// is inside child.
    std::unique_ptr<Node> DetachChild(Node& child);
    /// First direct child with the given name, or none.
    Node* FindDirectChild(const std::string& name) const;

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : mComponents) {
            if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
        }
        return nullptr;
    }

    template <typename T>
    T& GetOrAddComponent() {
        if (T* existing = GetComponent<T>()) return *existing;
        return AddComponent<T>();
    }

    /// First component of type T in this node or its descendants, pre-order.
    template <typename T>
    T* GetComponentInChildren() const {
        if (T* own = GetComponent<T>()) return own;
        for (const auto& child : mChildren) {
            if (T* found = child->GetComponentInChildren<T>()) return found;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return mComponents; }

    /// Deactivates hooks and removes this node from its parent at the end of the frame.
    void Destroy();
    bool IsDestroyPending() const { return mDestroyPending; }

private:
    friend class Scene;
    friend class Component;
    friend class NodeHandle;
    class WalkMark;

    /// Runs Start (once) and Update on every enabled component of active nodes, pre-order; walk tells
    /// this walk from the others, so a node moved ahead of the walk is not walked again.
    void UpdateTree(std::uint64_t walk);
    /// Runs FixedUpdate on every enabled component of active nodes, pre-order.
    void FixedUpdateTree(std::uint64_t walk);
    std::unique_ptr<Node> TakeChildAt(std::size_t index);
    void PutChildAt(std::size_t index, std::unique_ptr<Node> child);
    std::size_t IndexOfChild(const Node& child) const;

    void Attach(std::unique_ptr<Component> component);
    /// Brings the kept hierarchy flag of this node and of every descendant it changes for up to date.
    void RefreshActiveInHierarchy();
    void PropagateActive(bool nowActive);
    void RunDestroyHooks();
    /// Adds to the counts of components still walked per frame / per step, here and in every ancestor.
    void AdjustWalkCounts(int update, int fixedUpdate);
    /// Counts c, one of this node's components, among those the per-frame walk calls (again), or stops.
    void WalkUpdate(Component& c);
    void StopWalkingUpdate(Component& c);
    /// Lists the children the per-frame walk goes into now, in order.
    void ListWalkedChildren();

    static void Wake(Component& c);
    static void Enable(Component& c);
    static void Disable(Component& c);

    std::string mName;
    std::string mTag;
    Node* mParent = nullptr;
    Scene* mScene = nullptr;  // only set on a scene's root
    RectTransform mTransform{*this};
    std::vector<std::unique_ptr<Node>> mChildren;
    std::vector<std::unique_ptr<Component>> mComponents;
    // Components in this subtree that still take Update / FixedUpdate, counting only children that are
    // active themselves (an inactive subtree is never walked); a subtree at zero is not walked.
    int mUpdateCount = 0;
    int mFixedUpdateCount = 0;
    // Those of this node's own components: a container is passed through without a look at its components.
    int mOwnUpdateCount = 0;
    int mOwnFixedUpdateCount = 0;
    // Beside the counts, which the walks read of every child.
    bool mActive = true;
    // Whether this node and all its ancestors are active. Brought up to date before any hook runs, so that a
    // hook asking about any node meets the tree as it now is, even while the hooks of a change still run.
    bool mActiveInHierarchy = true;
    bool mDestroyPending = false;
    // The walk's place among the children while it is inside this node (-1 otherwise); structural changes
    // move it along, so the walk goes on with the child after the one it is at.
    std::ptrdiff_t mWalkCursor = -1;
    // The places of the children that take Update, as they were when listed; while nothing has changed
    // since (no child came or went, moved, changed activity or gained or lost its last updating component),
    // the walk jumps from one to the next instead of looking at every idle child.
    std::vector<std::uint32_t> mWalkedChildren;
    bool mWalkedChildrenStale = true;
    bool mWalking = false;
    // Set once destruction has begun: no new handle may outlive the node.
    bool mDying = false;
    std::uint64_t mWalkStamp = 0;
    std::shared_ptr<detail::NodeLife> mLife;
};

}  // namespace engine
