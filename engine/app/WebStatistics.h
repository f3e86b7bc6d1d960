#pragma once

#include <filesystem>
#include <functional>
#include <memory>

namespace engine {

class KeyValueStorage;

/// What the browser version counts about itself, kept in a small database of its own beside the player's
/// save and printed to the console: launches, frames played over all launches, the latest time to the
/// first frame. The counts surviving a reload show that the page's saved files work.
class WebStatistics {
public:
    WebStatistics();
    ~WebStatistics();

    /// Throws StorageError when the file cannot be opened; until then nothing is counted.
    void Open(const std::filesystem::path& file);
    /// The first frame of this launch is on screen, firstFrameMs after the runner started.
    void Launched(double firstFrameMs);
    /// framesThisLaunch frames have run since this launch began.
    void Played(long framesThisLaunch);

private:
    void Count(const std::function<void(KeyValueStorage&)>& update);

    std::unique_ptr<KeyValueStorage> mStore;
    long mCounted = 0;
};

}  // namespace engine
