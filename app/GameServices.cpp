#include "app/GameServices.h"

#include "engine/resources/ResourceStore.h"
#include "services/GameData.h"
#include "services/desktop/DesktopDeviceServices.h"
#include "ui/EventDispatcher.h"
#include "ui/GameEvent.h"

namespace rebound {
namespace {

// services/ may not know the event bus, so the application carries the gem change across.
void AnnounceGemsChanged() {
    EventDispatcher::TriggerEvent(GameEvent::OnGemsChangeEvent);
}

}  // namespace

void InstallGameServices(const AppContext& context) {
    engine::ResourceStore::SetRoot(context.assetsDir);
    GameData::onGemsChanged = AnnounceGemsChanged;
    RegisterDesktopDeviceServices(context.dataDir);
}

}  // namespace rebound
