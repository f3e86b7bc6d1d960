#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

/// The length of every frame of a run, summed up as the frame-time percentiles and the frame rate a
/// player would see. The first frame is kept apart: it pays for what the game builds on first sight.
class FrameStats {
public:
    struct Summary {
        int frames = 0;
        double firstFrameMs = 0.0;
        /// Over the frames after the first.
        double p50Ms = 0.0;
        double p99Ms = 0.0;
        double maxMs = 0.0;
        /// Frames after the first over the time they took.
        double fps = 0.0;
    };

    void Reserve(std::size_t frames) { mSeconds.reserve(frames); }
    /// One frame that lasted seconds, from its start to the start of the next.
    void Add(double seconds) { mSeconds.push_back(seconds); }
    Summary Summarise() const;
    /// Writes the summary as one JSON object; returns an empty string on success, else the reason.
    std::string WriteJson(const std::filesystem::path& file) const;

private:
    std::vector<double> mSeconds;
};

}  // namespace engine
