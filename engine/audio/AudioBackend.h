#pragma once

#include <filesystem>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

/// What sources play on: the SDL mixer in the game, a fake on the game clock in tests. Channels are
/// small integers handed out by OpenChannel; each belongs to one source until CloseChannel.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// The clip decoded from file, or none when it cannot be read (the backend logs why).
    virtual std::shared_ptr<const AudioClip> LoadClip(const std::filesystem::path& file) = 0;

    virtual int OpenChannel() = 0;
    /// Stops the channel and lets a later OpenChannel hand it out again.
    virtual void CloseChannel(int channel) = 0;

    /// Plays clip from its start on channel, cutting off whatever the channel played; volume is 0..1.
    virtual void Play(int channel, const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(int channel) = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    virtual bool IsPlaying(int channel) const = 0;
};

}  // namespace engine
