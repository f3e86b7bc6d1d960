/*
 * Hands out scene nodes from a last-in, first-out free list and instantiates the template only
 * when that list is empty; Recycle refills the list that Acquire drains.
 */
#include "board/pools/SceneObjectPool.h"

#include <fmt/format.h>

#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "ui/SceneUtil.h"

namespace rebound {

SceneObjectPool::SceneObjectPool(std::string nameFormat)
    : mNameFormat(nameFormat.empty() ? std::string("{:02d}") : std::move(nameFormat)) {}

engine::Node& SceneObjectPool::Acquire(const engine::Template& tmpl, engine::Node& container) {
    engine::Node* node = nullptr;
    if (!mFree.empty()) {
        node = mFree.back();
        mFree.pop_back();
    } else {
        node = &tmpl.Instantiate(container);
        if (onInstantiate) onInstantiate(*node);
        // The number advances only for new instances, so reuse does not rename a node; with the
        // default format the first two are 00 and 01.
        node->SetName(fmt::format(fmt::runtime(mNameFormat), mId++));
    }
    node->SetActive(true);
    SceneUtil::ShowTransform(*node);
    return *node;
}

void SceneObjectPool::Recycle(engine::Node& node) {
    if (!SceneUtil::HideTransform(node)) return;
    mFree.push_back(&node);
}

}  // namespace rebound
