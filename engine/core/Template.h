#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Node.h"

namespace engine {

/// A template object (prefab): a named factory of a node subtree. Instances are named "X(Clone)" after
/// the template's root name X.
class Template {
public:
    using Factory = std::function<std::unique_ptr<Node>()>;

    Template(std::string name, Factory factory) : mName(std::move(name)), mFactory(std::move(factory)) {}

    const std::string& Name() const { return mName; }
    /// Builds a new instance; the caller owns it until it adds it to a parent.
    std::unique_ptr<Node> Instantiate() const;
    /// Builds a new instance under parent and returns it.
    Node& Instantiate(Node& parent) const { return parent.AddChild(Instantiate()); }

private:
    std::string mName;
    Factory mFactory;
};

}  // namespace engine
