#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioDevice.h"

namespace engine {

/// Sources on SDL_mixer channels. The device opens at the first clip or channel; on a silent device
/// clips still load (without sound) and nothing ever plays.
class SdlAudioBackend : public AudioBackend {
public:
    /// Opens the device if it is not open yet; true when it plays sound (perhaps on the dummy driver).
    bool HasSound();

    std::shared_ptr<const AudioClip> LoadClip(const std::filesystem::path& file) override;
    int OpenChannel() override;
    void CloseChannel(int channel) override;
    void Play(int channel, const AudioClip& clip, float volume, bool loop) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;
    bool IsPlaying(int channel) const override;

private:
    AudioDevice& Device();

    // Clips share the device, so the mixer stays open until the last decoded chunk is freed.
    std::shared_ptr<AudioDevice> mDevice;
    std::vector<bool> mChannelInUse;
};

}  // namespace engine
