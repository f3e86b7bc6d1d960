#pragma once

#include <string_view>

namespace rebound {

/// The board's sounds. Until the sound manager exists they are only counted.
class BoardSound {
public:
    static void PlayBallCollideSound();
    static void PlayBrickBreakSound();
    static void Play(std::string_view name);

    static int BallCollideCount();
    static int BrickBreakCount();
    /// Times Play was called with this name since the last reset.
    static int PlayCount(std::string_view name);
    static void ResetCounts();
};

}  // namespace rebound
