#pragma once

#include "app/LaunchOptions.h"

namespace rebound {

/// Connects the game's process-wide services once start-up has settled the directories: the resource
/// store's root, and the player data store's gem notification to the event bus.
void InstallGameServices(const AppContext& context);

}  // namespace rebound
