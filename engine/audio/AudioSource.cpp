/*
 * Binds one backend channel to the lifetime of a source: the constructor opens it, the destructor
 * closes it, and the calls between pass that channel number to the backend. Clip, volume and loop
 * flag are kept here and handed over afresh at each Play.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/audio/Audio.h"

namespace engine {
namespace {

std::shared_ptr<AudioBackend> Required(std::shared_ptr<AudioBackend> backend) {
    if (!backend) throw std::logic_error("AudioSource: no backend");
    return backend;
}

}  // namespace

AudioSource::AudioSource() : AudioSource(Audio::Backend()) {}

// mBackend is declared before mChannel, so the null check throws before OpenChannel is called.
AudioSource::AudioSource(std::shared_ptr<AudioBackend> backend)
    : mBackend(Required(std::move(backend))), mChannel(mBackend->OpenChannel()) {}

AudioSource::~AudioSource() {
    mBackend->CloseChannel(mChannel);
}

void AudioSource::SetVolume(float volume) {
    // Written so that NaN lands on silence rather than reaching the mixer.
    mVolume = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
    mBackend->SetVolume(mChannel, mVolume);
}

void AudioSource::Play() {
    if (mClip) mBackend->Play(mChannel, *mClip, mVolume, mLoop);
}

void AudioSource::Stop() {
    mBackend->Stop(mChannel);
}

bool AudioSource::IsPlaying() const {
    return mBackend->IsPlaying(mChannel);
}

}  // namespace engine
