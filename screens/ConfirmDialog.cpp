/*
 * Builds the confirm box as a template and fills it for each question. ShowConfirm looks nodes up
 * by the names Build gives them, and OnClick chooses the action by the name of the clicked node,
 * so a renamed node has to change in all three places.
 */
#include "screens/ConfirmDialog.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Node.h"
#include "engine/render/Text.h"
#include "engine/resources/ResourceStore.h"
#include "screens/ScreenParts.h"
#include "screens/ScreenStyle.h"
#include "ui/SceneUtil.h"
#include "ui/TextWrap.h"

namespace rebound {
namespace {

std::unique_ptr<engine::Node> Build() {
    auto root = std::make_unique<engine::Node>("ConfirmDialog");
    root->AddComponent<ConfirmDialog>();
    engine::Node& panel = ScreenParts::DialogPanel(*root, {880.0f, 600.0f});
    ScreenParts::TextAt(panel, "content", {0.0f, 90.0f}, {800.0f, 300.0f}, "", 46, ScreenStyle::VALUE);
    ScreenParts::ButtonAt(panel, "cancel", {-200.0f, -190.0f}, {340.0f, 120.0f}, "CANCEL",
                          ScreenStyle::BUTTON_QUIET);
    ScreenParts::ButtonAt(panel, "sure", {200.0f, -190.0f}, {340.0f, 120.0f}, "OK", ScreenStyle::BUTTON);
    return root;
}

}  // namespace

void ConfirmDialog::Register() {
    engine::ResourceStore::RegisterTemplate(std::string(TEMPLATE), engine::Template("ConfirmDialog", Build));
}

ConfirmDialog* ConfirmDialog::ShowConfirm(std::string msg, Action onSure, Action onCancel) {
    ConfirmDialog* box =
        Dialog::Show<ConfirmDialog>(engine::ResourceStore::FindTemplate(std::string(TEMPLATE)));
    if (!box) return nullptr;
    // Kept unwrapped; the line breaks go into the label's text alone.
    box->m_Content = std::move(msg);
    box->m_Sure = std::move(onSure);
    box->m_Cancel = std::move(onCancel);
    engine::Node& node = box->GetNode();
    auto& content = *SceneUtil::FindChildComponent<engine::Text>(&node, "content");
    // The label breaks only where told: a long message is broken to the box here.
    content.text =
        WrapText(box->m_Content, content.fontSize, content.bold, content.GetNode().Transform().Size().x);
    box->m_CancelBtn = SceneUtil::FindChild(&node, "cancel");
    engine::Node* sure = SceneUtil::FindChild(&node, "sure");
    // An empty std::function tests false, while a lambda that does nothing tests true and keeps
    // the button.
    const bool cancel = static_cast<bool>(box->m_Cancel);
    box->m_CancelBtn->SetActive(cancel);
    // A lone "sure" is centred. Both positions are written out because a reused box may still have
    // the one from its last question.
    sure->Transform().localPosition.x = cancel ? 200.0f : 0.0f;
    return box;
}

void ConfirmDialog::OnClick(engine::Node& go) {
    if (!CanClick()) return;
    Dismiss();
    // Taken out first: the action may open another box that reuses this one.
    Action action = go.Name() == "sure" ? m_Sure : go.Name() == "cancel" ? m_Cancel : Action{};
    // A click on a node with another name leaves the action empty and just closes the box; calling
    // an empty std::function would throw.
    if (action) action();
}

}  // namespace rebound
