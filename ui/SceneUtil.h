#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Node.h"

namespace engine {
class Button;
struct ImageResource;
}  // namespace engine

namespace rebound {

/// Searches of the scene tree, button wiring (in ButtonWiring.cpp), label and image setters, and small
/// transform helpers shared by screens, dialogs and pools.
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

    /// What a layer's buttons call when clicked: the clicked node, told apart by its name.
    using ClickHandler = std::function<void(engine::Node&)>;

    /// Wires every node of the subtree whose tag contains "Button", root first, then each child's subtree.
    /// Nothing for no root.
    static void AttachButtonsInViewTree(engine::Node* root, const ClickHandler& onClick);
    /// Wires one node: each click plays the sound "button"; a node tagged "Button" or "ButtonAligned" then
    /// plays its press animation and calls onClick when it ends, ignoring clicks until then; any other
    /// tag calls onClick at once. The node's button is taken or added; removeOldListeners first removes
    /// its click listeners. None for no node.
    static engine::Button* AttachButton(engine::Node* node, const ClickHandler& onClick,
                                        bool removeOldListeners);

    /// Sets the node's label and refits it when it has a TextSizeAdapter. Nothing without a node or label.
    static void SetText(engine::Node* node, std::string text);
    /// Shows image in the node's image component in place of what it showed. Nothing without a node or
    /// image component.
    static void SetImage(engine::Node* node, const engine::ImageResource& image);
    /// Nothing: the game's scenes are built in code and carry no editor-only objects to strip.
    static void RemoveEditorOnlyObjects(engine::Node* /*root*/) {}
};

}  // namespace rebound
