#pragma once

#include <string_view>

namespace rebound {

/// The board's sounds, played by the sound manager when there is one (a board without it, as in tests,
/// stays silent) and counted either way.
class BoardSound {
public:
    static void PlayBallCollideSound();
    static void PlayBrickBreakSound();
    static void Play(std::string_view name);
    /// Has the sound manager decode the sounds of every shot (bounces, breaks) before play starts.
    static void Preload();

    static int BallCollideCount();
    static int BrickBreakCount();
    /// Times Play was called with this name since the last reset.
    static int PlayCount(std::string_view name);
    static void ResetCounts();
};

}  // namespace rebound
