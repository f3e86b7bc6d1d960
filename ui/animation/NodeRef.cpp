#include "ui/animation/NodeRef.h"

#include "engine/core/Node.h"

namespace rebound {
namespace {

// Lives exactly as long as its node: components are destroyed with their node.
class NodeLifetime : public engine::Component {
public:
    const std::shared_ptr<const int> token = std::make_shared<const int>(0);
};

}  // namespace

NodeRef::NodeRef(engine::Node* node) : mNode(node) {
    if (node) mAlive = node->GetOrAddComponent<NodeLifetime>().token;
}

}  // namespace rebound
