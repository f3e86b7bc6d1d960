#pragma once

#include <filesystem>
#include <memory>

#include "app/GameMain.h"

namespace rebound::testing {

/// The application as a test builds it: a GameMain on the shipped assets, with a player store of its own
/// in a private directory, run frame by frame on the fake clock. Its destructor takes the root down and
/// puts every process-wide service back to its first state, so the next test starts fresh.
class TestApp {
public:
    explicit TestApp(GameMain::Settings settings = {}, std::unique_ptr<AppServices> services = {});
    ~TestApp();
    TestApp(const TestApp&) = delete;
    TestApp& operator=(const TestApp&) = delete;

    GameMain& Root() const { return *mRoot; }
    const std::filesystem::path& DataDir() const { return mDir; }

    /// Runs frames of 1/60 s.
    void Frames(int count);
    /// A tap at a canvas point (origin bottom-left, y up), delivered with the next frame.
    void Tap(engine::Vec2 point);
    /// Taps the centre of the first shown node named name under the canvas; false when there is none.
    bool Click(const std::string& name);
    /// Runs the first frames and taps away the popup of the day's bonus that a fresh player's level
    /// select opens with.
    void TakeDailyBonus();
    /// A player who has left the first-level guide behind, whose mask would take every tap but level 1's.
    /// Call before the first frame.
    void PastTheGuide();
    /// Runs frames until no transition runs.
    void Settle();

private:
    std::filesystem::path mDir;
    std::unique_ptr<GameMain> mRoot;
    std::uint64_t mFrames = 0;
};

}  // namespace rebound::testing
