#pragma once

#include "app/LaunchOptions.h"

namespace rebound {

/// Connects the game's process-wide services once start-up has settled the directories: the resource
/// store's root, the player data store's gem notification to the event bus, and the desktop stand-ins
/// of the device's native services (statistics into the data directory).
void InstallGameServices(const AppContext& context);

}  // namespace rebound
