#include "screens/ScreenParts.h"

#include "engine/core/Node.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "ui/Layout.h"
#include "ui/SceneUtil.h"

namespace rebound {

engine::Node& ScreenParts::Backdrop(engine::Node& parent, engine::Color color) {
    engine::Node& node = Layout::Fill(parent, "backdrop");
    node.AddComponent<engine::Image>(color);
    return node;
}

engine::Node& ScreenParts::Button(engine::Node& parent, std::string name, engine::Vec2 center,
                                  engine::Vec2 size, std::string caption, engine::Color color) {
    engine::Node& button = Layout::Place(parent, std::move(name), center, size);
    button.SetTag(std::string(SceneUtil::TAG_BUTTON));
    button.AddComponent<engine::Image>(color, engine::ImageShape::RoundedRect, size.y * 0.3f);
    engine::Node& label = Layout::Fill(button, "label");
    auto& text = label.AddComponent<engine::Text>(std::move(caption), static_cast<int>(size.y * 0.36f));
    text.bold = true;
    return button;
}

}  // namespace rebound
