#include "screens/Screens.h"

#include "screens/ConfirmDialog.h"
#include "screens/GameOverDialog.h"
#include "screens/GameScreen.h"
#include "screens/GeneralDialogs.h"
#include "screens/LevelPanel.h"
#include "screens/PauseDialog.h"
#include "screens/PreviewDialog.h"
#include "screens/SettlePanel.h"
#include "screens/gift/GiftDialog.h"
#include "screens/settings/SettingDialog.h"
#include "screens/settings/StarDialog.h"
#include "screens/sign/SignPanel.h"
#include "ui/layers/LayerManager.h"

namespace rebound {

void BuildScreens(LayerManager& manager, engine::Node& container, engine::PhysicsWorld& world) {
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
    SettingDialog::Register();
    StarDialog::Register();
    GiftDialog::Register();
}

}  // namespace rebound
