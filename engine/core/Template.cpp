/*
 * Runs the stored factory and renames the node it returns, throwing when no factory or no node
 * exists.
 */
#include "engine/core/Template.h"

#include <stdexcept>

namespace engine {

std::unique_ptr<Node> Template::Instantiate() const {
    std::unique_ptr<Node> node = mFactory ? mFactory() : nullptr;
    if (!node) throw std::logic_error("Template " + mName + " built no node");
    node->SetName(mName + "(Clone)");
    return node;
}

}  // namespace engine
