#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
class Template;
}  // namespace engine

namespace rebound {

/// Free scene objects of one template, parked out of view rather than deactivated.
class SceneObjectPool {
public:
    explicit SceneObjectPool(std::string nameFormat = {});
    SceneObjectPool(SceneObjectPool&&) = default;
    SceneObjectPool& operator=(SceneObjectPool&&) = default;

    /// Called with every new instance before it is named and handed out.
    std::function<void(engine::Node&)> onInstantiate;

    /// A free object, or a new instance of tmpl under container; active and in view either way.
    engine::Node& Acquire(const engine::Template& tmpl, engine::Node& container);
    /// Parks the object for reuse; an object already parked is not kept twice.
    void Recycle(engine::Node& node);
    /// Forgets the free objects; they stay in the tree, parked.
    void ClearPool() { mFree.clear(); }

    std::size_t FreeCount() const { return mFree.size(); }

private:
    std::vector<engine::Node*> mFree;
    int mId = 0;
    std::string mNameFormat;
};

}  // namespace rebound
