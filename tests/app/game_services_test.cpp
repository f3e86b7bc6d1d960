/*
 * Checks what InstallGameServices connects: a change of gems arrives on the event bus, and
 * resource names are looked up below the given assets directory. The store is in memory, and the
 * shared game data and resource root are reset at the end.
 */
#include <gtest/gtest.h>

#include "app/GameServices.h"
#include "engine/resources/ResourceStore.h"
#include "engine/storage/KeyValueStorage.h"
#include "services/GameData.h"
#include "ui/EventDispatcher.h"
#include "ui/GameEvent.h"

namespace rebound {
namespace {

// A global because the listener is a plain function, with no object to count in.
int gGemEvents = 0;
void CountGemEvent() {
    ++gGemEvents;
}

TEST(GameServices, GemChangesReachTheEventBusAndAssetsResolveUnderTheRoot) {
    engine::PlayerStorage::Install(engine::KeyValueStorage::OpenInMemory());
    GameData::ResetForTests();
    AppContext context;
    context.assetsDir = REBOUND_SOURCE_DIR "/assets";
    InstallGameServices(context);

    const auto listener = EventDispatcher::Func::Of<&CountGemEvent>();
    EventDispatcher::AddEventListener(GameEvent::OnGemsChangeEvent, listener);
    // Cleared after the listener is added, so only the change below counts.
    gGemEvents = 0;
    GameData::GetInstance().SetGems(GameData::GetInstance().GetGems() + 5);
    EXPECT_EQ(gGemEvents, 1);
    EventDispatcher::RemoveEventListener(GameEvent::OnGemsChangeEvent, listener);

    EXPECT_EQ(engine::ResourceStore::Root(), context.assetsDir);
    EXPECT_TRUE(engine::ResourceStore::Load("UIRes/default", engine::ResourceKind::Image).has_value());
    GameData::ResetForTests();
    engine::ResourceStore::Reset();
}

}  // namespace
}  // namespace rebound
