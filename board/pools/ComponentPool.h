#pragma once

#include <fmt/format.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "ui/SceneUtil.h"

namespace rebound {

/// Free components of type T whose nodes stay in the tree, parked out of view. New objects are named with
/// a format taking a running number ("{:02d}" unless another is given: balls use "Ball-{:02d}").
template <typename T>
class ComponentPool {
public:
    explicit ComponentPool(std::string nameFormat = {})
        : mNameFormat(nameFormat.empty() ? std::string("{:02d}") : std::move(nameFormat)) {}
    ComponentPool(const ComponentPool&) = delete;
    ComponentPool& operator=(const ComponentPool&) = delete;

    /// A free component, or one of a new instance of tmpl under container. Throws std::logic_error when the
    /// template has no T.
    T& Acquire(const engine::Template& tmpl, engine::Node& container) {
        T* component = nullptr;
        if (!mFree.empty()) {
            component = mFree.back();
            mFree.pop_back();
        } else {
            engine::Node& node = tmpl.Instantiate(container);
            node.SetName(fmt::format(fmt::runtime(mNameFormat), mId++));
            component = node.GetComponent<T>();
            if (!component)
                throw std::logic_error("ComponentPool: template " + tmpl.Name() + " has no such component");
            node.SetActive(true);
        }
        SceneUtil::ShowTransform(component->GetNode());
        return *component;
    }

    /// Parks the object and keeps the component for reuse; a component already parked is not kept twice.
    void Recycle(T& component) {
        engine::Node& node = component.GetNode();
        if (!SceneUtil::HideTransform(node)) return;
        mFree.push_back(&component);
    }

    /// As Recycle, after moving the object under saveParent.
    void Recycle(T& component, engine::Node& saveParent) {
        component.GetNode().SetParent(saveParent);
        Recycle(component);
    }

    /// Forgets the free components; their nodes stay where they are.
    void ClearPool() { mFree.clear(); }

    std::size_t FreeCount() const { return mFree.size(); }

private:
    std::vector<T*> mFree;
    int mId = 0;
    std::string mNameFormat;
};

}  // namespace rebound
