/*
 * Simulates playback by bookkeeping alone: Play stores a start time and a duration, and IsPlaying
 * works out the answer from the game clock when asked, so nothing has to tick. Channel numbers are
 * indexes into mChannels, handed out by OpenChannel and given back by CloseChannel. Calls that
 * take a channel go through At, which throws for one that is not open.
 */
#include "tests/engine/audio/FakeAudioBackend.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/core/Time.h"

namespace engine::testing {
namespace {

class FakeClip : public AudioClip {
public:
    FakeClip(std::filesystem::path file, double duration) : AudioClip(std::move(file), duration) {}
};

}  // namespace

int FakeAudioBackend::ChannelsInUse() const {
    return static_cast<int>(
        std::count_if(mChannels.begin(), mChannels.end(), [](const Channel& c) { return c.open; }));
}

std::shared_ptr<const AudioClip> FakeAudioBackend::LoadClip(const std::filesystem::path& file) {
    ++mLoadCalls;
    if (!std::filesystem::is_regular_file(file)) return nullptr;
    const auto it = mDurations.find(file.stem().string());
    return std::make_shared<FakeClip>(file, it == mDurations.end() ? mDefaultDuration : it->second);
}

int FakeAudioBackend::OpenChannel() {
    ++mChannelsOpened;
    auto freeSlot =
        std::find_if(mChannels.begin(), mChannels.end(), [](const Channel& c) { return !c.open; });
    // The lowest closed slot is reused before the vector grows: with 0 and 2 open, the next
    // channel is 1.
    if (freeSlot == mChannels.end()) freeSlot = mChannels.insert(mChannels.end(), Channel{});
    *freeSlot = Channel{};
    freeSlot->open = true;
    return static_cast<int>(freeSlot - mChannels.begin());
}

void FakeAudioBackend::CloseChannel(int channel) {
    // The slot stays in the vector, so the numbers of the other channels do not shift.
    At(channel).open = false;
}

void FakeAudioBackend::Play(int channel, const AudioClip& clip, float volume, bool loop) {
    Channel& c = At(channel);
    c.playing = true;
    c.loop = loop;
    c.start = Time::GameTime();
    c.duration = clip.Duration();
    c.volume = volume;
    mPlays.push_back({channel, clip.File().stem().string(), c.start, volume, loop});
}

void FakeAudioBackend::Stop(int channel) {
    At(channel).playing = false;
}

void FakeAudioBackend::SetVolume(int channel, float volume) {
    At(channel).volume = volume;
}

bool FakeAudioBackend::IsPlaying(int channel) const {
    const Channel& c = At(channel);
    // The end itself counts as finished: a 0.5 s clip started at 1.0 no longer plays at 1.5.
    return c.playing && (c.loop || Time::GameTime() < c.start + c.duration);
}

FakeAudioBackend::Channel& FakeAudioBackend::At(int channel) {
    // std::as_const selects the const overload; without it this function would call itself
    // forever.
    return const_cast<Channel&>(std::as_const(*this).At(channel));
}

const FakeAudioBackend::Channel& FakeAudioBackend::At(int channel) const {
    // A source only ever uses the channel it opened; anything else is a fault of the audio layer.
    if (channel < 0 || static_cast<std::size_t>(channel) >= mChannels.size() ||
        !mChannels[static_cast<std::size_t>(channel)].open) {
        throw std::logic_error("FakeAudioBackend: channel " + std::to_string(channel) + " is not open");
    }
    return mChannels[static_cast<std::size_t>(channel)];
}

}  // namespace engine::testing
