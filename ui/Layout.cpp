/*
 * Builds child nodes by setting anchors, size and position on a freshly created node's
 * RectTransform. The helpers differ in what the placement is measured from: the parent's corner,
 * its area, a canvas point or its pivot. Label puts a text component on a node made by Place.
 */
#include "ui/Layout.h"

#include "engine/core/Node.h"
#include "engine/render/Text.h"

namespace rebound {

engine::Node& Layout::Frame(engine::Node& parent, std::string name, engine::Vec2 size) {
    engine::Node& node = parent.CreateChild(std::move(name));
    engine::RectTransform& t = node.Transform();
    t.anchorMin = t.anchorMax = {0.0f, 0.0f};
    t.pivot = {0.0f, 0.0f};
    t.sizeDelta = size;
    return node;
}

engine::Node& Layout::Fill(engine::Node& parent, std::string name, float inset) {
    engine::Node& node = parent.CreateChild(std::move(name));
    engine::RectTransform& t = node.Transform();
    // An inset of 0.1 puts the anchors at 0.1 and 0.9, so the child spans 80% of the parent's
    // width and height.
    t.anchorMin = {inset, inset};
    t.anchorMax = {1.0f - inset, 1.0f - inset};
    t.sizeDelta = {};
    // Laid from the anchors it covers the parent whatever the parent's pivot.
    t.SetAnchoredPosition({});
    return node;
}

engine::Node& Layout::Place(engine::Node& parent, std::string name, engine::Vec2 center, engine::Vec2 size) {
    engine::Node& node = parent.CreateChild(std::move(name));
    engine::RectTransform& t = node.Transform();
    t.anchorMin = t.anchorMax = {0.0f, 0.0f};
    t.sizeDelta = size;
    t.SetWorldPosition(center);
    return node;
}

engine::Node& Layout::Centered(engine::Node& parent, std::string name, engine::Vec2 size,
                               engine::Vec2 position) {
    engine::Node& node = parent.CreateChild(std::move(name));
    // The anchors keep the values CreateChild gave them, unlike in the other helpers.
    node.Transform().sizeDelta = size;
    node.Transform().localPosition = position;
    return node;
}

engine::Text& Layout::Label(engine::Node& parent, std::string name, engine::Vec2 center, std::string text,
                            const LabelStyle& style) {
    // The box is 1.4 times the font size high: the default size 40 gives 56.
    engine::Node& node =
        Place(parent, std::move(name), center, {style.width, static_cast<float>(style.size) * 1.4f});
    auto& label = node.AddComponent<engine::Text>(std::move(text), style.size, style.color);
    label.bold = style.bold;
    return label;
}

}  // namespace rebound
