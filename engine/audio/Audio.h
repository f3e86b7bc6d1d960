#pragma once

#include <filesystem>
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// The process's audio: the backend new sources play on and the clips decoded for it. Main thread only.
class Audio {
public:
    Audio() = delete;

    /// The current backend; the SDL mixer unless another was installed. The device itself opens on the
    /// first clip or channel, so a game that never plays a sound never touches it.
    static std::shared_ptr<AudioBackend> Backend();
    /// Replaces the backend for sources made from now on and forgets the cached clips; sources made
    /// before keep the backend they were made on. None goes back to the SDL mixer at the next use.
    static void Install(std::shared_ptr<AudioBackend> backend);

    /// The clip decoded from file by the current backend, cached for as long as that backend is current.
    /// None when it cannot be decoded; a failed file is tried (and logged) only once.
    static std::shared_ptr<const AudioClip> LoadClip(const std::filesystem::path& file);
};

}  // namespace engine
