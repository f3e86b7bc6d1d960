#pragma once

#include <memory>

namespace engine {
class Node;
}

namespace rebound {

/// A reference to a node that answers none once the node is gone, however it went (deferred destruction,
/// its owner dropping it, the scene closing). Taking the first reference to a node puts a small marker
/// component on it, whose destruction with the node ends every reference.
class NodeRef {
public:
    NodeRef() = default;
    explicit NodeRef(engine::Node* node);

    /// The node, or none when it is gone or was never set.
    engine::Node* Get() const { return mAlive.expired() ? nullptr : mNode; }
    explicit operator bool() const { return Get() != nullptr; }

private:
    engine::Node* mNode = nullptr;
    std::weak_ptr<const int> mAlive;
};

}  // namespace rebound
