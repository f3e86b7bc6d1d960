/*
 * Creates the full-screen layers in one pass, then registers the dialogs, which are not built here
 * as layers. The manager receives plain pointers to the screens, so the nodes under container have
 * to live as long as it uses them.
 */
#include "screens/Screens.h"

#include "screens/ConfirmDialog.h"
#include "screens/GameOverDialog.h"
#include "screens/GameScreen.h"
#include "screens/GeneralDialogs.h"
#include "screens/LevelPanel.h"
#include "screens/PauseDialog.h"
#include "screens/PreviewDialog.h"
#include "screens/SettlePanel.h"
#include "screens/game/DescriptionDialog.h"
#include "screens/gift/GiftDialog.h"
#include "screens/guide/GuideMaskManager.h"
#include "screens/guide/ItemGuideDialog.h"
#include "screens/settings/SettingDialog.h"
#include "screens/settings/StarDialog.h"
#include "screens/shop/RecommendPanel.h"
#include "screens/shop/ShopDialog.h"
#include "screens/sign/SignPanel.h"
#include "ui/layers/LayerManager.h"

namespace rebound {

void BuildScreens(LayerManager& manager, engine::Node& container, engine::PhysicsWorld& world) {
    // Built first because the level, settle and sign panels each take a reference to it, yet
    // appended second, after the level panel.
    GameScreen& game = GameScreen::Build(container, world);
    manager.m_Layers.push_back(&LevelPanel::Build(container, game));
    manager.m_Layers.push_back(&game);
    manager.m_Layers.push_back(&SettlePanel::Build(container, game));
    manager.m_Layers.push_back(&SignPanel::Build(container, game));
    GeneralDialogs::Register();
    ConfirmDialog::Register();
    PreviewDialog::Register();
    GameOverDialog::Register();
    PauseDialog::Register();
    DescriptionDialog::Register();
    GuideMaskManager::Register();
    ItemGuideDialog::Register();
    ShopDialog::Register();
    // Created at once and handed to the game screen directly; it doesn't join the manager's
    // layers.
    game.recommendPanel = &RecommendPanel::Create(container);
    SettingDialog::Register();
    StarDialog::Register();
    GiftDialog::Register();
}

}  // namespace rebound
