#include "engine/core/Scene.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

class Scene::WalkGuard {
public:
    explicit WalkGuard(Scene& scene) : mScene(scene) {
        if (mScene.mWalkDepth > 0)
            throw std::logic_error("Scene: a walk of the tree was started inside another");
        ++mScene.mWalkDepth;
        ++mScene.mWalkSerial;
    }
    ~WalkGuard() { --mScene.mWalkDepth; }

private:
    Scene& mScene;
};

Scene::Scene() : mRoot(std::make_unique<Node>("SceneRoot")) {
    mRoot->mScene = this;
}

Scene::~Scene() {
    if (sCurrent == this) sCurrent = nullptr;
    // Marking the root lets hooks that run during teardown call Destroy() harmlessly.
    mRoot->mDestroyPending = true;
    mPendingDestroy.clear();
    mRoot.reset();
}

void Scene::Update() {
    WalkGuard guard(*this);
    mRoot->UpdateTree(mWalkSerial);
}

void Scene::FixedUpdate() {
    WalkGuard guard(*this);
    mRoot->FixedUpdateTree(mWalkSerial);
}

void Scene::QueueDestroy(Node& node) {
    mPendingDestroy.push_back(&node);
}

void Scene::FlushDestroyed() {
    // OnDestroy hooks may destroy more nodes; keep going until nothing is pending.
    while (!mPendingDestroy.empty()) {
        std::vector<Node*> batch;
        batch.swap(mPendingDestroy);
        // A node under another pending node goes down with its ancestor; deleting it first would leave the
        // ancestor's entry dangling, so only the topmost pending nodes are detached.
        std::vector<Node*> tops;
        for (Node* n : batch) {
            bool covered = false;
            for (Node* a = n->mParent; a; a = a->mParent) {
                if (a->mDestroyPending) {
                    covered = true;
                    break;
                }
            }
            if (!covered && std::find(tops.begin(), tops.end(), n) == tops.end()) tops.push_back(n);
        }
        for (Node* n : tops) {
            if (Node* parent = n->Parent()) parent->DetachChild(*n).reset();
        }
    }
}

}  // namespace engine
