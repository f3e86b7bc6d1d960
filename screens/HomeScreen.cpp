/*
 * Shows a title screen and turns its two buttons into a game start or a rules box. Build creates
 * the node tree and the component, and OnClick tells the buttons apart by node name, so a name
 * changed in one must be changed in the other.
 */
#include "screens/HomeScreen.h"

#include "engine/core/Node.h"
#include "engine/render/Text.h"
#include "screens/GameScreen.h"
#include "screens/GeneralDialogs.h"
#include "screens/ScreenParts.h"
#include "screens/ScreenStyle.h"
#include "ui/Layout.h"
#include "ui/layers/GeneralDialog.h"
#include "ui/layers/LayerDef.h"
#include "ui/layers/LayerManager.h"

namespace rebound {

HomeScreen& HomeScreen::Build(engine::Node& parent) {
    engine::Node& root = Layout::Fill(parent, std::string(LayerDef::LEVEL_PANEL));
    root.SetActive(false);
    auto& screen = root.AddComponent<HomeScreen>();
    ScreenParts::Backdrop(root, ScreenStyle::BACKGROUND);
    Layout::Label(root, "title", {540.0f, 1320.0f}, "REBOUND", {150, ScreenStyle::VALUE, true, 1000.0f});
    Layout::Label(root, "subtitle", {540.0f, 1170.0f}, "break the bricks before they land",
                  {44, ScreenStyle::CAPTION, false, 1000.0f});
    ScreenParts::Button(root, "Button_play", {540.0f, 820.0f}, {560.0f, 160.0f}, "PLAY", ScreenStyle::BUTTON);
    ScreenParts::Button(root, "Button_help", {540.0f, 600.0f}, {560.0f, 120.0f}, "HOW TO PLAY",
                        ScreenStyle::BUTTON_QUIET);
    return screen;
}

void HomeScreen::OnClick(engine::Node& go) {
    // Taps are dropped while the layer refuses clicks, before any name is compared.
    if (!CanClick()) return;
    if (go.Name() == "Button_play") {
        // The message carries the level as its first argument and 0 as its second, the mode.
        layerManager->PushLayer(LayerDef::BRICK_GAME, false,
                                Message{GameScreen::START_LEVEL, FIRST_LEVEL, 0, {}});
    } else if (go.Name() == "Button_help") {
        // The callback captures nothing, so it doesn't depend on this screen still being there
        // when the box is answered.
        GeneralDialog::ShowGeneralDialog(GeneralDialogs::HOW_TO_PLAY, *layerManager,
                                         [](Dialog& dialog, engine::Node& button) {
                                             if (button.Name() == GeneralDialog::BUTTON_POSITIVE)
                                                 dialog.Dismiss();
                                         });
    }
}

}  // namespace rebound
