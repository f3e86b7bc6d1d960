#pragma once

#include "app/GameMain.h"
#include "app/LaunchOptions.h"

namespace rebound {

/// The root's settings from the command line and the configuration.
GameMain::Settings GameSettings(const LaunchOptions& options, bool withSound);

/// Starts the game (GameMain) and runs it in a window, or headless when asked to or when there is no
/// display. Returns the process exit code.
int RunGame(const AppContext& context);

}  // namespace rebound
