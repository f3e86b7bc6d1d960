#pragma once

#include <filesystem>
#include <string>

namespace engine {

class GameLoop;

struct HeadlessOptions {
    int frames = 180;
    /// Where the last frame goes as PNG; empty for none.
    std::filesystem::path screenshot;
};

/// Drives a game loop without a display: every frame advances exactly 1/60 s of real and game time, as
/// fast as the CPU allows, and draws with SDL's software renderer into a canvas-sized image.
class HeadlessRunner {
public:
    /// Returns an empty string on success, else one line saying what failed.
    static std::string Run(GameLoop& loop, const HeadlessOptions& options);
};

}  // namespace engine
