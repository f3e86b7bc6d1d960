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
/// fast as the CPU allows. Only a frame that is saved is drawn, with SDL's software renderer into a
/// canvas-sized image; a run without a screenshot draws nothing.
class HeadlessRunner {
public:
    /// Returns an empty string on success, else one line saying what failed.
    static std::string Run(GameLoop& loop, const HeadlessOptions& options);
};

}  // namespace engine
