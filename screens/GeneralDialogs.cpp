/*
 * Turns a table of message boxes into templates that the resource store can find by folder and
 * name. Register walks the table once and stores a factory for each row, and no node exists until
 * such a factory runs. The factory calls Build, which creates the tree of veil, panel, text and
 * buttons and hands its root to the caller. To add a box, add a row to the table, as nothing else
 * here depends on a particular box.
 */
#include "screens/GeneralDialogs.h"

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "engine/input/PointerHandler.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "screens/ScreenStyle.h"
#include "ui/Layout.h"
#include "ui/ResourceManager.h"
#include "ui/SceneUtil.h"
#include "ui/layers/GeneralDialog.h"

namespace rebound {
namespace {

constexpr engine::Vec2 PANEL_SIZE{860.0f, 620.0f};
constexpr const char* BUTTON_SPRITE = "UIRes/GeneralDialog/button";

// A null caption means the box does without that button. Both pointers and the name refer to text
// that must outlive the templates, which string literals do.
struct MessageBox {
    std::string_view name;
    const char* content;
    const char* positiveCaption;
    const char* negativeCaption;
};

constexpr MessageBox BOXES[] = {
    {GeneralDialogs::HOW_TO_PLAY, "Drag to aim, release to fire.\\nBreak the bricks before they land.", "OK",
     nullptr},
};

// A null caption becomes an empty label here, because a std::string must not be built from a null
// pointer.
void AddButton(engine::Node& row, std::string_view name, const char* caption, float x) {
    engine::Node& button = Layout::Centered(row, std::string(name), {240.0f, 96.0f}, {x, 0.0f});
    button.SetTag(std::string(SceneUtil::TAG_BUTTON));
    button.AddComponent<engine::Image>(ScreenStyle::BUTTON);
    auto& label = Layout::Fill(button, "label").AddComponent<engine::Text>(caption ? caption : "", 40);
    label.bold = true;
}

std::unique_ptr<engine::Node> Build(const MessageBox& box) {
    auto root = std::make_unique<engine::Node>(std::string(box.name));
    auto& dialog = root->AddComponent<GeneralDialog>();
    dialog.m_Content = box.content;
    const engine::ImageResource background = ResourceManager::LoadSprite(BUTTON_SPRITE, true);
    // Only a button with a caption gets a background, so the field of a missing one keeps its
    // default.
    if (box.positiveCaption) dialog.m_ButtonPositiveBg = background;
    if (box.negativeCaption) dialog.m_ButtonNegativeBg = background;

    // The veil takes every tap outside the panel, so nothing below is touched while the box shows.
    engine::Node& veil = Layout::Fill(*root, "veil");
    veil.AddComponent<engine::Image>(ScreenStyle::VEIL);
    veil.AddComponent<engine::PointerHandler>();
    engine::Node& panel = Layout::Centered(*root, "panel", PANEL_SIZE);
    panel.AddComponent<engine::Image>(ScreenStyle::PANEL, engine::ImageShape::RoundedRect, 36.0f);
    engine::Node& content = Layout::Centered(panel, "content", {780.0f, 300.0f}, {0.0f, 90.0f});
    content.AddComponent<engine::Text>("", 44, ScreenStyle::VALUE);
    engine::Node& row = Layout::Centered(panel, "buttons", {780.0f, 120.0f}, {0.0f, -190.0f});
    const bool both = box.positiveCaption && box.negativeCaption;
    // Both button nodes are created in either case. Two captions put them at -170 and 170, which
    // leaves a gap of 100 between buttons 240 wide; a single caption keeps its button in the
    // middle, at 0.
    AddButton(row, GeneralDialog::BUTTON_NEGATIVE, box.negativeCaption, both ? -170.0f : 0.0f);
    AddButton(row, GeneralDialog::BUTTON_POSITIVE, box.positiveCaption, both ? 170.0f : 0.0f);
    return root;
}

}  // namespace

void GeneralDialogs::Register() {
    for (const MessageBox& box : BOXES) {
        // The factory keeps a reference to the row. This holds because BOXES lives as long as the
        // program; looping over copies would leave the reference dangling.
        engine::ResourceStore::RegisterTemplate(
            std::string(GeneralDialog::TEMPLATE_FOLDER) + std::string(box.name),
            engine::Template(std::string(box.name), [&box] { return Build(box); }));
    }
}

}  // namespace rebound
