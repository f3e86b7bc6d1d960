/*
 * Shows a message dialog and fills it from the fields its template sets. ShowGeneralDialog passes
 * the template to the manager, whose AddLayer runs OnCreate; that finds the child nodes, then
 * applies text and images to them. A closed dialog that the manager reuses is not created again,
 * so it keeps the text it last had.
 */
#include "ui/layers/GeneralDialog.h"

#include "engine/core/Node.h"
#include "ui/ResourceManager.h"
#include "ui/SceneUtil.h"

namespace rebound {
namespace {

std::string WithLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The five characters of "ab\nc", with backslash and n still separate, become four; a
        // backslash at the very end is copied as it is.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

GeneralDialog* GeneralDialog::ShowGeneralDialog(std::string_view name, LayerManager& manager,
                                                OnDialogClickDelegate onClick) {
    const auto templ = ResourceManager::LoadTemplate(std::string(TEMPLATE_FOLDER) + std::string(name), false);
    auto* dialog = dynamic_cast<GeneralDialog*>(manager.AddLayer(templ, true));
    if (!dialog) return nullptr;
    // The listener is set only after AddLayer returns, so OnCreate and OnShow cannot rely on it.
    dialog->layerManager = &manager;
    dialog->listener = std::move(onClick);
    return dialog;
}

void GeneralDialog::OnCreate() {
    Dialog::OnCreate();
    engine::Node* root = &GetNode();
    mContentText = SceneUtil::FindChild(root, "content");
    mButtonNegative = SceneUtil::FindChild(root, BUTTON_NEGATIVE);
    mButtonPositive = SceneUtil::FindChild(root, BUTTON_POSITIVE);
    mButtons = SceneUtil::FindChild(root, "buttons");
    ApplyResources();
}

void GeneralDialog::SetContentText(std::string_view text) {
    SceneUtil::SetText(mContentText, WithLineBreaks(text));
}

void GeneralDialog::ApplyResources() {
    if (mContentText) SetContentText(m_Content);
    ApplyButton(mButtonNegative, m_ButtonNegativeBg);
    ApplyButton(mButtonPositive, m_ButtonPositiveBg);
    // Read after both ApplyButton calls, because they decide which buttons are active.
    const bool anyButton = (mButtonNegative && mButtonNegative->ActiveSelf()) ||
                           (mButtonPositive && mButtonPositive->ActiveSelf());
    if (!anyButton && mButtons) mButtons->SetActive(false);
}

void GeneralDialog::ApplyButton(engine::Node* button,
                                const std::optional<engine::ImageResource>& background) {
    if (!button) return;
    button->SetActive(background.has_value());
    if (!background) return;
    SceneUtil::SetImage(button, *background);
    // The button takes the image's own size, so a 200 by 80 image gives a 200 by 80 button.
    button->Transform().SetSize(
        {static_cast<float>(background->width), static_cast<float>(background->height)});
}

}  // namespace rebound
