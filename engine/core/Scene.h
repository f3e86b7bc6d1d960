#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Node.h"

namespace engine {

/// The one scene tree of the running game: a root node, deferred destruction, and the walk of the
/// per-frame and per-step hooks. Exactly one scene is current at a time.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Node& Root() { return *mRoot; }

    /// The current scene, or none before one was made current.
    static Scene* Current() { return sCurrent; }
    static void SetCurrent(Scene* scene) { sCurrent = scene; }

    void Update();
    void FixedUpdate();
    /// Finishes the destruction of nodes whose Destroy() was called; run between frames.
    void FlushDestroyed();
    /// Whether Update or FixedUpdate is walking the tree. Meanwhile nodes may be added, moved and
    /// re-ordered (the walk keeps its place, see Node) but not detached from inside the walk; destruction
    /// waits for FlushDestroyed. A walk started inside a walk is refused (std::logic_error).
    bool IsWalking() const { return mWalkDepth > 0; }

    /// A scene that no frame is ever drawn of (the board of a command that only reports) lets effects skip
    /// their looks: they keep their timing, completions and pools, so play runs exactly as in a drawn one.
    void SetNeverDrawn(bool neverDrawn) { mNeverDrawn = neverDrawn; }
    bool IsNeverDrawn() const { return mNeverDrawn; }
    /// Whether node is in a scene that is never drawn; a node outside every scene may still be drawn.
    static bool NeverDrawn(Node& node) {
        const Scene* scene = node.GetScene();
        return scene && scene->IsNeverDrawn();
    }

private:
    friend class Node;
    void QueueDestroy(Node& node);

    class WalkGuard;

    static inline Scene* sCurrent = nullptr;
    std::unique_ptr<Node> mRoot;
    std::vector<Node*> mPendingDestroy;
    int mWalkDepth = 0;
    // Numbers the walks, so that a node knows whether this walk has been through it already.
    std::uint64_t mWalkSerial = 0;
    bool mNeverDrawn = false;
};

}  // namespace engine
