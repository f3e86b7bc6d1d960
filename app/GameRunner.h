#pragma once

#include "app/GameMain.h"
#include "app/LaunchOptions.h"

namespace engine {
class FrameStats;
struct WindowOptions;
}  // namespace engine

namespace rebound {

/// The root's settings from the command line and the configuration.
GameMain::Settings GameSettings(const LaunchOptions& options, bool withSound);

/// Starts the game (GameMain) and runs it in a window, or headless when asked to or when there is no
/// display. Returns the process exit code.
int RunGame(const AppContext& context);

/// The window the launch options ask for: its size and how many frames it runs.
engine::WindowOptions WindowOptionsOf(const LaunchOptions& options);

/// Writes a window's frame times to the --frame-stats file when one was given. Returns false after
/// saying on stderr why it could not.
bool WriteFrameStats(const LaunchOptions& options, const engine::FrameStats& frames);

}  // namespace rebound
