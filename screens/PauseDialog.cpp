/*
 * Builds the pause menu from code and turns its button names into actions on the game. Register
 * stores the builder as a template, so it has to run before the dialog is requested by that name.
 * Clicks dismiss the dialog first and then resume, restart or leave; the back key takes the same
 * path as resume. The screen pointer is set from outside, and while it is null clicks are ignored.
 */
#include "screens/PauseDialog.h"

#include <memory>
#include <string>

#include "board/BrickGame.h"
#include "engine/core/Node.h"
#include "engine/resources/ResourceStore.h"
#include "screens/GameScreen.h"
#include "screens/ScreenParts.h"
#include "screens/ScreenStyle.h"
#include "services/AdsManager.h"
#include "ui/layers/LayerDef.h"

namespace rebound {
namespace {

std::unique_ptr<engine::Node> Build() {
    auto root = std::make_unique<engine::Node>("PauseDialog");
    root->AddComponent<PauseDialog>();
    engine::Node& panel = ScreenParts::DialogPanel(*root, {820.0f, 820.0f});
    ScreenParts::TextAt(panel, "title", {0.0f, 290.0f}, {700.0f, 100.0f}, "PAUSED", 76, ScreenStyle::VALUE,
                        true);
    ScreenParts::ButtonAt(panel, "resume", {0.0f, 110.0f}, {560.0f, 140.0f}, "RESUME", ScreenStyle::BUTTON);
    ScreenParts::ButtonAt(panel, "restart", {0.0f, -70.0f}, {560.0f, 130.0f}, "RESTART",
                          ScreenStyle::BUTTON_QUIET);
    ScreenParts::ButtonAt(panel, "home", {0.0f, -240.0f}, {560.0f, 130.0f}, "HOME",
                          ScreenStyle::BUTTON_QUIET);
    return root;
}

}  // namespace

void PauseDialog::Register() {
    engine::ResourceStore::RegisterTemplate(std::string(TEMPLATE), engine::Template("PauseDialog", Build));
}

void PauseDialog::OnBackPressed() {
    // The base class handles the closing; resuming comes on top of it and is skipped when no
    // screen is set.
    Dialog::OnBackPressed();
    if (screen) screen->Game().Resume();
}

void PauseDialog::OnClick(engine::Node& go) {
    if (!CanClick() || !screen) return;
    Dismiss();
    BrickGame& game = screen->Game();
    // These strings must match the node names given in Build.
    const std::string& name = go.Name();
    if (name == "resume") {
        game.Resume();
    } else if (name == "home") {
        // A game left here must not end behind the player's back.
        game.gameOverPending = false;
        game.gameWinPending = false;
        // The callback holds a copy of the manager pointer instead of the dialog, which is already
        // dismissed and may be gone when an advert ends.
        LayerManager* manager = layerManager;
        const auto home = [manager] { manager->PushLayer(LayerDef::LEVEL_PANEL, false); };
        // Leaving a level is where a between-screens advert may play; home comes after it.
        if (AdsManager* ads = AdsManager::instance()) {
            ads->ProcessInsertAds(home);
        } else {
            home();
        }
    } else if (name == "restart") {
        // Both pending results belong to the abandoned game and would otherwise carry over into
        // the restarted one.
        game.gameOverPending = false;
        game.gameWinPending = false;
        screen->Restart();
    }
}

}  // namespace rebound
