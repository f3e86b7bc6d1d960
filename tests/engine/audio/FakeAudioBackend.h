#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine::testing {

/// A backend on the game clock: a clip plays for its duration of engine::Time::GameTime(), a looping
/// clip until stopped. Any existing file loads; its duration is the default unless set by file stem.
class FakeAudioBackend : public AudioBackend {
public:
    struct PlayRecord {
        int channel;
        std::string clip;  // file stem
        double time;
        float volume;
        bool loop;
    };

    explicit FakeAudioBackend(double defaultDuration = 1.0) : mDefaultDuration(defaultDuration) {}

    void SetDuration(const std::string& stem, double seconds) { mDurations[stem] = seconds; }
    const std::vector<PlayRecord>& Plays() const { return mPlays; }
    float VolumeOf(int channel) const { return At(channel).volume; }
    int ChannelsOpened() const { return mChannelsOpened; }
    int ChannelsInUse() const;
    /// LoadClip calls, found or not.
    int LoadCalls() const { return mLoadCalls; }

    std::shared_ptr<const AudioClip> LoadClip(const std::filesystem::path& file) override;
    int OpenChannel() override;
    void CloseChannel(int channel) override;
    void Play(int channel, const AudioClip& clip, float volume, bool loop) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;
    bool IsPlaying(int channel) const override;

private:
    struct Channel {
        bool open = false;
        bool playing = false;
        bool loop = false;
        double start = 0.0;
        double duration = 0.0;
        float volume = 1.0f;
    };
    Channel& At(int channel);
    const Channel& At(int channel) const;

    double mDefaultDuration;
    std::map<std::string, double> mDurations;
    std::vector<Channel> mChannels;
    std::vector<PlayRecord> mPlays;
    int mChannelsOpened = 0;
    int mLoadCalls = 0;
};

}  // namespace engine::testing
