#include "engine/core/NodeHandle.h"

#include "engine/core/Node.h"

namespace engine {

NodeHandle::NodeHandle(Node* node) {
    // A node already being destroyed gets an empty handle, which answers none as a dead one does.
    if (!node || node->mDying) return;
    if (!node->mLife) node->mLife = std::make_shared<detail::NodeLife>(detail::NodeLife{node});
    mLife = node->mLife;
}

}  // namespace engine
