#pragma once

#include "app/LaunchOptions.h"

namespace rebound {

/// Builds the first screen and runs it in a window, or headless when asked to or when there is no
/// display. Returns the process exit code.
int RunGame(const AppContext& context);

}  // namespace rebound
