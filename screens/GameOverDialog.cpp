/*
 * Builds the game-over box and acts on its two buttons, told apart by node name. The opener has to
 * set screen after showing the box, as clicks do nothing until then. Giving up leads to the settle
 * panel, and reviving hands over to the board, or to the gem shortage box when the gems fall
 * short.
 */
#include "screens/GameOverDialog.h"

#include <memory>
#include <string>

#include "board/BrickGame.h"
#include "engine/core/Node.h"
#include "engine/resources/ResourceStore.h"
#include "screens/GameScreen.h"
#include "screens/ScreenParts.h"
#include "screens/ScreenStyle.h"
#include "screens/shop/RecommendPanel.h"
#include "services/GameData.h"
#include "services/GemsStatisticsHelper.h"
#include "ui/layers/LayerDef.h"

namespace rebound {
namespace {

std::unique_ptr<engine::Node> Build() {
    auto root = std::make_unique<engine::Node>("GameOverDialog");
    root->AddComponent<GameOverDialog>().m_BanEscape = true;
    engine::Node& panel = ScreenParts::DialogPanel(*root, {880.0f, 760.0f});
    ScreenParts::TextAt(panel, "title", {0.0f, 260.0f}, {800.0f, 100.0f}, "OUT OF ROOM", 72,
                        ScreenStyle::LOSS, true);
    ScreenParts::TextAt(panel, "content", {0.0f, 110.0f}, {800.0f, 140.0f},
                        "Clear the three lowest rows\nand keep playing?", 44, ScreenStyle::VALUE);
    engine::Node& revive = ScreenParts::ButtonAt(panel, "Revive", {0.0f, -70.0f}, {560.0f, 140.0f}, "REVIVE",
                                                 ScreenStyle::BUTTON);
    // The price sits on the button, after its caption.
    revive.Child(0).Transform().localPosition.x = -70.0f;
    // Made from the constant OnClick compares the gems with, so the price shown and the threshold
    // cannot drift apart.
    ScreenParts::TextAt(revive, "price", {150.0f, 0.0f}, {160.0f, 80.0f},
                        std::to_string(GameOverDialog::REVIVE_PRICE), 44, ScreenStyle::WIN, true);
    // OnClick matches this name letter for letter, so the spelling must stay the same in both
    // places.
    ScreenParts::ButtonAt(panel, "Cancle", {0.0f, -260.0f}, {400.0f, 110.0f}, "NO THANKS",
                          ScreenStyle::BUTTON_QUIET);
    return root;
}

}  // namespace

void GameOverDialog::Register() {
    engine::ResourceStore::RegisterTemplate(std::string(TEMPLATE), engine::Template("GameOverDialog", Build));
}

void GameOverDialog::OnClick(engine::Node& go) {
    if (!CanClick() || !screen) return;
    BrickGame& game = screen->Game();
    // Happens on either button, even when the revive is then refused for lack of gems.
    if (screen->recommendPanel) screen->recommendPanel->HidePanel();
    if (go.Name() == "Cancle") {
        Dismiss();
        layerManager->PushLayer(LayerDef::SETTLE_PANEL, false);
    } else if (go.Name() == "Revive") {
        // With 200 gems the revive goes ahead, with 199 it does not.
        if (GameData::GetInstance().GetGems() >= REVIVE_PRICE) {
            Dismiss();
            game.Revive();
            return;
        }
        const bool normal = game.mGameMode == GameMode::Normal;
        // Both endless modes report -1 here.
        GemsStatisticsHelper::GemsLack(2, -1, normal ? game.mCurrentLevelId : -1);
        // The box has not been dismissed, so Revive can be pressed again once there are enough
        // gems.
        screen->ShowGemShortage();
    }
}

}  // namespace rebound
