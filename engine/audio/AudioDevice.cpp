#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int MIX_FREQUENCY = 44100;
constexpr int MIX_OUTPUT_CHANNELS = 2;
// About 23 ms at 44.1 kHz: short enough that a bounce sounds with its contact.
constexpr int MIX_CHUNK_SIZE = 1024;

}  // namespace

AudioDevice::AudioDevice() {
    if (Open()) return;
    Log::Warning("AudioDevice No audio device ({}); trying the dummy driver", SDL_GetError());
    // The hint must beat an SDL_AUDIODRIVER variable that names the driver which just failed; once the
    // subsystem runs on the dummy driver, the hint is no longer needed.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool opened = Open();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!opened) {
        Log::Warning("AudioDevice The dummy driver failed too ({}); sound stays off", SDL_GetError());
    }
}

AudioDevice::~AudioDevice() {
    if (!mOpen) return;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(MIX_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_OUTPUT_CHANNELS, MIX_CHUNK_SIZE) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    mBytesPerSecond = frequency * channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    mChannels = Mix_AllocateChannels(DEFAULT_CHANNELS);
    mOpen = true;
    return true;
}

void AudioDevice::EnsureChannels(int count) {
    if (!mOpen || count <= mChannels) return;
    mChannels = Mix_AllocateChannels(count);
}

}  // namespace engine
