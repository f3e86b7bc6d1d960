/*
 * Plays clips through SDL_mixer, with the channel numbers of the sources used directly as mixer
 * channels. Loading a clip or opening a channel creates the shared device, and each clip then
 * holds a reference to it. Stop, SetVolume and IsPlaying only look at a device that already
 * exists, so they never open one.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A chunk decoded into the mixer's format, freed before the device it was decoded for closes.
class SdlAudioClip : public AudioClip {
public:
    SdlAudioClip(std::filesystem::path file, double duration, Mix_Chunk* chunk,
                 std::shared_ptr<AudioDevice> device)
        : AudioClip(std::move(file), duration), mChunk(chunk), mDevice(std::move(device)) {}
    ~SdlAudioClip() override {
        // The destructor body runs before mDevice is released, so the mixer is still open when the
        // chunk is freed.
        if (mChunk) Mix_FreeChunk(mChunk);
    }

    Mix_Chunk* Chunk() const { return mChunk; }

private:
    Mix_Chunk* mChunk;
    std::shared_ptr<AudioDevice> mDevice;
};

int MixerVolume(float volume) {
    // Adding 0.5 rounds to the nearest step of the mixer's 0..128 scale: 0.7 gives 89.6, then
    // 90.1, then 90.
    return static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

AudioDevice& SdlAudioBackend::Device() {
    if (!mDevice) mDevice = std::make_shared<AudioDevice>();
    return *mDevice;
}

bool SdlAudioBackend::HasSound() {
    return !Device().IsSilent();
}

std::shared_ptr<const AudioClip> SdlAudioBackend::LoadClip(const std::filesystem::path& file) {
    AudioDevice& device = Device();
    if (device.IsSilent()) {
        std::error_code error;
        // The error_code overload reports a failed lookup as false instead of throwing.
        if (std::filesystem::is_regular_file(file, error)) {
            return std::make_shared<SdlAudioClip>(file, 0.0, nullptr, mDevice);
        }
        Log::Warning("SdlAudioBackend No clip at {}", file.string());
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!stream) {
        Log::Warning("SdlAudioBackend No clip at {}: {}", file.string(), SDL_GetError());
        return nullptr;
    }
    // The stream is closed here rather than by the mixer: on a file it cannot decode, the mixer
    // returns without closing it.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(stream, 0);
    SDL_RWclose(stream);
    if (!chunk) {
        Log::Warning("SdlAudioBackend Cannot decode {}: {}", file.string(), Mix_GetError());
        return nullptr;
    }
    // alen counts bytes in the mixer's output format. With 16-bit stereo at 44100 Hz a second
    // takes 176400 bytes, so a chunk of 352800 bytes lasts 2 seconds.
    const double duration = static_cast<double>(chunk->alen) / device.BytesPerSecond();
    return std::make_shared<SdlAudioClip>(file, duration, chunk, mDevice);
}

int SdlAudioBackend::OpenChannel() {
    // Takes the lowest free number: slots {true, false, true} give channel 1. When all are taken,
    // the index equals the old size, which is the slot appended below.
    auto freeSlot = std::find(mChannelInUse.begin(), mChannelInUse.end(), false);
    const auto channel = static_cast<int>(freeSlot - mChannelInUse.begin());
    if (freeSlot == mChannelInUse.end()) {
        mChannelInUse.push_back(true);
    } else {
        *freeSlot = true;
    }
    Device().EnsureChannels(static_cast<int>(mChannelInUse.size()));
    return channel;
}

void SdlAudioBackend::CloseChannel(int channel) {
    if (channel < 0 || static_cast<std::size_t>(channel) >= mChannelInUse.size()) return;
    // Halted before the slot is marked free, so the next holder does not start with this sound
    // still playing.
    Stop(channel);
    mChannelInUse[static_cast<std::size_t>(channel)] = false;
}

void SdlAudioBackend::Play(int channel, const AudioClip& clip, float volume, bool loop) {
    if (Device().IsSilent()) return;
    const auto* sdlClip = dynamic_cast<const SdlAudioClip*>(&clip);
    // A clip decoded by an earlier backend has no chunk for this mixer.
    if (!sdlClip || !sdlClip->Chunk()) return;
    // Set before the clip starts, so that it does not begin at the channel's previous level.
    Mix_Volume(channel, MixerVolume(volume));
    if (Mix_PlayChannel(channel, sdlClip->Chunk(), loop ? -1 : 0) < 0) {
        Log::Warning("SdlAudioBackend Cannot play {}: {}", clip.File().string(), Mix_GetError());
    }
}

void SdlAudioBackend::Stop(int channel) {
    if (mDevice && !mDevice->IsSilent()) Mix_HaltChannel(channel);
}

void SdlAudioBackend::SetVolume(int channel, float volume) {
    if (mDevice && !mDevice->IsSilent()) Mix_Volume(channel, MixerVolume(volume));
}

bool SdlAudioBackend::IsPlaying(int channel) const {
    return mDevice && !mDevice->IsSilent() && Mix_Playing(channel) != 0;
}

}  // namespace engine
