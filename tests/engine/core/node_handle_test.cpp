/*
 * Checks that a NodeHandle observes a node without owning it: it gives the pointer while the node
 * exists and null afterwards. The node is made to go in several ways, since each takes a different
 * path to deletion, and is also moved around the tree, which must not disturb the handle. Copies
 * are held to the same rule.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/NodeHandle.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// Takes a handle to its own node while the node is being destroyed.
class HandleInOnDestroy : public Component {
public:
    // Only a reference is kept, so the handle passed in must outlive the component.
    explicit HandleInOnDestroy(NodeHandle& out) : mOut(out) {}
    void OnDestroy() override { mOut = NodeHandle(GetNode()); }

private:
    NodeHandle& mOut;
};

TEST(NodeHandle, AnswersNoneOnceTheNodeIsGoneHoweverItWent) {
    Scene scene;
    Node& deferred = scene.Root().CreateChild("deferred");
    Node& dropped = scene.Root().CreateChild("dropped");
    Node& parent = scene.Root().CreateChild("parent");
    Node& child = parent.CreateChild("child");
    const NodeHandle toDeferred(deferred);
    const NodeHandle toDropped(dropped);
    const NodeHandle toChild(child);
    const NodeHandle copy = toChild;
    EXPECT_EQ(toChild.Get(), &child);
    EXPECT_EQ(copy, NodeHandle(child)) << "handles to one node compare equal";

    deferred.Destroy();
    EXPECT_EQ(toDeferred.Get(), &deferred)
        << "a pending destruction leaves the node there until the frame ends";
    scene.FlushDestroyed();
    EXPECT_EQ(toDeferred.Get(), nullptr);

    // DetachChild hands over ownership, so reset deletes the node at once, with no flush needed.
    scene.Root().DetachChild(dropped).reset();
    EXPECT_FALSE(toDropped);

    // Only the parent is marked; the child is never destroyed by name.
    parent.Destroy();
    scene.FlushDestroyed();
    EXPECT_FALSE(toChild) << "a child goes with its parent";
    EXPECT_FALSE(copy);

    // A handle taken while the node is already being torn down never answers.
    NodeHandle late;
    {
        // This node belongs to no scene, so the end of the block destroys it directly. The handle
        // is declared outside because it is read after that.
        auto doomed = std::make_unique<Node>("doomed");
        doomed->AddComponent<HandleInOnDestroy>(late);
    }
    EXPECT_EQ(late.Get(), nullptr);
    EXPECT_FALSE(NodeHandle(nullptr));
}

TEST(NodeHandle, FollowsTheNodeWhenItMoves) {
    Scene scene;
    Node& a = scene.Root().CreateChild("a");
    Node& b = scene.Root().CreateChild("b");
    const NodeHandle handle(b);
    // From here b is a child of a, which is why it is detached from a and not from the root.
    b.SetParent(a);
    auto owned = a.DetachChild(b);
    EXPECT_EQ(handle.Get(), &b) << "a detached node still lives, owned by whoever took it";
    scene.Root().AddChild(std::move(owned));
    EXPECT_EQ(handle.Get(), &b);
}

}  // namespace
}  // namespace engine
