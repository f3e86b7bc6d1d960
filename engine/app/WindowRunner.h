#pragma once

#include <string>

#include "engine/app/FrameStats.h"

namespace engine {

class GameLoop;

struct WindowOptions {
    std::string title = "Rebound";
    /// Window size in screen points; the portrait canvas is letterboxed into whatever size it gets.
    int width = 540;
    int height = 960;
    /// Frames to run before closing by itself; 0 runs until the window is closed.
    int frames = 0;
};

struct WindowResult {
    enum class Outcome { Closed, NoDisplay, Failed };
    Outcome outcome = Outcome::Closed;
    /// Why there was no display or what failed.
    std::string reason;
    /// The length of every frame the window ran.
    FrameStats frames{};
};

/// Drives a game loop in a resizable, vsynced SDL window on the real clock.
class WindowRunner {
public:
    static WindowResult Run(GameLoop& loop, const WindowOptions& options);
};

}  // namespace engine
