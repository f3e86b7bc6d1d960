/*
 * Gives layers their default behaviour by passing navigation and click checks to layerManager.
 * Until that pointer is set, clicks are refused, and pushes, pops and dialogs do nothing. OnCreate
 * routes the button clicks of the view tree to the virtual OnClick.
 */
#include "ui/layers/LayerMain.h"

#include "engine/core/Node.h"
#include "ui/SceneUtil.h"
#include "ui/layers/Dialog.h"
#include "ui/layers/LayerManager.h"

namespace rebound {

const std::string& LayerMain::Name() const {
    return GetNode().Name();
}

void LayerMain::OnCreate() {
    // The buttons are in this layer's own subtree, so they never outlive it.
    SceneUtil::AttachButtonsInViewTree(&GetNode(), [this](engine::Node& go) { OnClick(go); });
    canEscape = true;
}

bool LayerMain::CanClick() {
    return layerManager && layerManager->CanClick(this);
}

void LayerMain::OnBackPressed() {
    if (layerManager) layerManager->PopLayer(true);
}

LayerMain* LayerMain::PushLayer(std::string_view name) {
    return layerManager ? layerManager->PushLayer(name, true) : nullptr;
}

LayerMain* LayerMain::PopLayer() {
    return layerManager ? layerManager->PopLayer(true) : nullptr;
}

bool LayerMain::IsVisible() const {
    return GetNode().ActiveSelf();
}

Dialog* LayerMain::ShowDialog(const std::shared_ptr<const engine::Template>& templ,
                              std::function<void(Dialog&, engine::Node&)> onClick) {
    if (!layerManager) return nullptr;
    // A template whose layer is no Dialog is still added and pushed; the caller just gets null and
    // onClick is dropped.
    auto* dialog = dynamic_cast<Dialog*>(layerManager->AddLayer(templ, true));
    if (dialog) dialog->listener = std::move(onClick);
    return dialog;
}

}  // namespace rebound
