#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace engine {

/// One voice: a mixer channel of its own, playing one clip at a time with its volume and looping.
/// Sources never steal each other's channels; the channel is handed back when the source goes.
class AudioSource {
public:
    /// A source on the current backend (Audio::Backend()).
    AudioSource();
    explicit AudioSource(std::shared_ptr<AudioBackend> backend);
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    const std::shared_ptr<const AudioClip>& Clip() const { return mClip; }
    /// Takes effect at the next Play; what plays now goes on.
    void SetClip(std::shared_ptr<const AudioClip> clip) { mClip = std::move(clip); }

    float Volume() const { return mVolume; }
    /// Clamped to 0..1; applies at once, also to what plays now.
    void SetVolume(float volume);

    bool Loop() const { return mLoop; }
    /// Takes effect at the next Play.
    void SetLoop(bool loop) { mLoop = loop; }

    /// Plays the clip from its start, cutting off what this source played; nothing without a clip.
    void Play();
    void Stop();
    bool IsPlaying() const;

    int Channel() const { return mChannel; }

private:
    std::shared_ptr<AudioBackend> mBackend;
    int mChannel;
    std::shared_ptr<const AudioClip> mClip;
    float mVolume = 1.0f;
    bool mLoop = false;
};

}  // namespace engine
