#pragma once

#include <memory>

namespace engine {

class Node;

namespace detail {
// Shared by a node and its handles; the node clears it when it is destroyed.
struct NodeLife {
    Node* node = nullptr;
};
}  // namespace detail

/// The one way to hold on to a node that may go away: a weak handle that answers none once the node is
/// destroyed, however it went (deferred destruction, its owner dropping it, the scene closing). A node's
/// components live exactly as long as the node, so a handle to the node also tells whether a component
/// of it is still there. Copying is cheap; the first handle to a node allocates its shared record once.
class NodeHandle {
public:
    NodeHandle() = default;
    /// A handle to node; an empty one for nullptr.
    explicit NodeHandle(Node* node);
    explicit NodeHandle(Node& node) : NodeHandle(&node) {}

    /// The node, or none once it is destroyed (or when the handle is empty).
    Node* Get() const { return mLife ? mLife->node : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    /// Whether both handles were made for the same node (two empty handles are the same).
    bool operator==(const NodeHandle& other) const { return mLife == other.mLife; }
    void Reset() { mLife.reset(); }

private:
    std::shared_ptr<detail::NodeLife> mLife;
};

}  // namespace engine
