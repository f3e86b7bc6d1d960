#pragma once

#include <string_view>

#include "engine/core/Node.h"

namespace rebound {

/// Searches of the scene tree and small transform helpers shared by screens, dialogs and pools.
class SceneUtil {
public:
    SceneUtil() = delete;

    static constexpr std::string_view TAG_BUTTON = "Button";
    static constexpr std::string_view TAG_BUTTON_ALIGNED = "ButtonAligned";
    static constexpr std::string_view TAG_BUTTON_NO_ANIM = "ButtonNoAnim";
    /// A node whose local y is at or above this is hidden by offset.
    static constexpr float VISIBLE_Y = 100000.0f;
    /// How far hiding by offset moves a node up.
    static constexpr float INFINITY_Y = 200001.0f;

    /// The first node named `name` in a depth-first, pre-order walk that starts with root itself (inactive
    /// nodes included); none for no root or no match.
    static engine::Node* FindChild(engine::Node* root, std::string_view name);
    /// As FindChild, except that an empty name means root itself.
    static engine::Node* FindChildTransform(engine::Node* root, std::string_view name);

    /// The T on FindChildTransform(root, name), or none.
    template <typename T>
    static T* FindChildComponent(engine::Node* root, std::string_view name) {
        engine::Node* node = FindChildTransform(root, name);
        return node ? node->GetComponent<T>() : nullptr;
    }

    /// The first T in a pre-order walk from root: root first, then each child's subtree in child order.
    template <typename T>
    static T* GetComponentInViewTree(engine::Node* root) {
        return root ? root->GetComponentInChildren<T>() : nullptr;
    }

    /// "ShopDialog(Clone)" becomes "ShopDialog"; only a trailing "(Clone)" goes, and only one.
    static void RemovePostfixCloneOfName(engine::Node& node);
    /// Puts a freshly created layer at its parent's origin with unit scale; fillParent also zeroes the size
    /// offset and the anchored position.
    static void ResetTransformOnAttachToCanvas(engine::Node& node, bool fillParent);

    /// Hides a node by moving it up out of sight, so that pooled objects stay active. True when it moved;
    /// a node already hidden stays where it is.
    static bool HideTransform(engine::Node& node);
    /// Moves a node hidden by HideTransform back; a visible node stays where it is.
    static void ShowTransform(engine::Node& node);
};

}  // namespace rebound
