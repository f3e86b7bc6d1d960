#pragma once

#include <filesystem>
#include <utility>

namespace engine {

/// A decoded sound, ready to play on the sources of the backend that loaded it. Shared: a source keeps
/// the clip it plays alive.
class AudioClip {
public:
    virtual ~AudioClip() = default;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::filesystem::path& File() const { return mFile; }
    /// Seconds one play lasts; 0 when the backend could not tell (a silent device).
    double Duration() const { return mDuration; }

protected:
    AudioClip(std::filesystem::path file, double duration) : mFile(std::move(file)), mDuration(duration) {}

private:
    std::filesystem::path mFile;
    double mDuration;
};

}  // namespace engine
