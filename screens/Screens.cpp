#include "screens/Screens.h"

#include "screens/GameScreen.h"
#include "screens/GeneralDialogs.h"
#include "screens/HomeScreen.h"
#include "ui/layers/LayerManager.h"

namespace rebound {

void BuildScreens(LayerManager& manager, engine::Node& container, engine::PhysicsWorld& world) {
    manager.m_Layers.push_back(&HomeScreen::Build(container));
    manager.m_Layers.push_back(&GameScreen::Build(container, world));
    GeneralDialogs::Register();
}

}  // namespace rebound
