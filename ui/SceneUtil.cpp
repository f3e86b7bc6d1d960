/*
 * Searches the scene tree by name and makes small changes to the nodes found: names, transforms,
 * label text and images. A failed search gives null, and since SetText and SetImage accept null, a
 * search result can be handed straight to them. HideTransform and ShowTransform form a pair that
 * works on the local y alone.
 */
#include "ui/SceneUtil.h"

#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/resources/ResourceStore.h"
#include "ui/TextSizeAdapter.h"

namespace rebound {

engine::Node* SceneUtil::FindChild(engine::Node* root, std::string_view name) {
    if (!root) return nullptr;
    if (root->Name() == name) return root;
    for (const auto& child : root->Children()) {
        if (engine::Node* found = FindChild(child.get(), name)) return found;
    }
    return nullptr;
}

engine::Node* SceneUtil::FindChildTransform(engine::Node* root, std::string_view name) {
    return name.empty() ? root : FindChild(root, name);
}

void SceneUtil::RemovePostfixCloneOfName(engine::Node& node) {
    constexpr std::string_view kClone = "(Clone)";
    const std::string& name = node.Name();
    if (name.ends_with(kClone)) node.SetName(name.substr(0, name.size() - kClone.size()));
}

void SceneUtil::ResetTransformOnAttachToCanvas(engine::Node& node, bool fillParent) {
    engine::RectTransform& t = node.Transform();
    t.localPosition = {};
    t.localScale = {1.0f, 1.0f};
    if (fillParent) {
        t.sizeDelta = {};
        t.SetAnchoredPosition({});
    }
}

bool SceneUtil::HideTransform(engine::Node& node) {
    engine::Vec2& position = node.Transform().localPosition;
    if (position.y >= VISIBLE_Y) return false;
    // A y of -300 becomes 199701, past VISIBLE_Y; that is how a second call sees the node is
    // already hidden and does not add the offset twice.
    position.y += INFINITY_Y;
    return true;
}

void SceneUtil::ShowTransform(engine::Node& node) {
    engine::Vec2& position = node.Transform().localPosition;
    if (position.y > VISIBLE_Y) position.y -= INFINITY_Y;
}

void SceneUtil::SetText(engine::Node* node, std::string text) {
    if (!node) return;
    auto* label = node->GetComponent<engine::Text>();
    if (!label) return;
    label->text = std::move(text);
    // The text must be set before this, because Fit measures what the label holds now.
    if (auto* adapter = node->GetComponent<TextSizeAdapter>()) adapter->Fit();
}

void SceneUtil::SetImage(engine::Node* node, const engine::ImageResource& image) {
    if (!node) return;
    if (auto* shown = node->GetComponent<engine::Image>())
        shown->sprite = engine::Sprite::FromFile(image.file);
}

}  // namespace rebound
