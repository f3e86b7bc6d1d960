/*
 * Drives AudioSource and Audio::LoadClip against a fake backend, so playback depends on game time
 * and no test has to wait. The fixture installs a new fake for each test, and a source made
 * without a backend opens its channel on the installed one. Tests move the clock with Advance,
 * then compare what the source answers with what the fake recorded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/engine/audio/FakeAudioBackend.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::FakeAudioBackend;

// The fake answers null for a path that is no regular file, so real assets are needed although it
// decodes nothing.
const fs::path MUSIC_DIR = fs::path(REBOUND_SOURCE_DIR) / "assets/Music";

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        fake->SetDuration("button", 0.5);
        Audio::Install(fake);
        Log::SetSink([this](LogLevel, std::string_view line) { logged.emplace_back(line); });
    }
    void TearDown() override {
        // The sink captured this fixture, so it has to go before the fixture does.
        Log::SetSink({});
        Audio::Install(nullptr);
        Time::Reset();
    }
    static void Advance(double seconds) { Time::BeginFrame(static_cast<float>(seconds)); }
    static std::shared_ptr<const AudioClip> Button() { return Audio::LoadClip(MUSIC_DIR / "button.wav"); }

    std::shared_ptr<FakeAudioBackend> fake = std::make_shared<FakeAudioBackend>();
    std::vector<std::string> logged;
};

TEST_F(AudioSourceTest, AClipPlaysForItsDurationAndAgainFromTheStart) {
    AudioSource source;
    source.SetClip(Button());
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    Advance(0.4);
    EXPECT_TRUE(source.IsPlaying());
    // Playing again cuts the clip off and starts it over: it now runs to 0.9 s.
    source.Play();
    // The clock is now near 0.8 s, past the 0.5 s where the first play would have ended, so still
    // playing proves the restart.
    Advance(0.4);
    EXPECT_TRUE(source.IsPlaying());
    Advance(0.2);
    EXPECT_FALSE(source.IsPlaying());
    ASSERT_EQ(fake->Plays().size(), 2u);
    EXPECT_FALSE(fake->Plays()[0].loop);
}

TEST_F(AudioSourceTest, ALoopingClipPlaysUntilStopped) {
    AudioSource source;
    source.SetClip(Button());
    source.SetLoop(true);
    source.Play();
    Advance(60.0);
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, WithoutAClipPlayDoesNothing) {
    AudioSource source;
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(fake->Plays().empty());
}

TEST_F(AudioSourceTest, VolumeIsKeptWithinZeroAndOne) {
    // NaN compares false with everything, so a plain clamp would let it through; the table demands
    // 0 for it. Both the source's own value and the one handed to the backend are checked.
    const struct {
        float asked;
        float kept;
    } cases[] = {{0.1f, 0.1f}, {-0.5f, 0.0f}, {3.0f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& c : cases) {
        AudioSource source;
        source.SetClip(Button());
        source.SetVolume(c.asked);
        source.Play();
        EXPECT_EQ(source.Volume(), c.kept) << c.asked;
        EXPECT_EQ(fake->Plays().back().volume, c.kept) << c.asked;
    }
}

TEST_F(AudioSourceTest, AVolumeChangeReachesWhatPlaysNow) {
    AudioSource source;
    source.SetClip(Button());
    source.SetLoop(true);
    source.Play();
    // Set after Play, so the play record cannot show it; the channel's current volume is read
    // instead.
    source.SetVolume(0.25f);
    EXPECT_EQ(fake->VolumeOf(source.Channel()), 0.25f);
}

TEST_F(AudioSourceTest, EachSourceHasItsOwnChannelAndHandsItBack) {
    // The optionals let one source be destroyed in the middle of the test while its neighbours
    // live on.
    std::optional<AudioSource> first(std::in_place), second(std::in_place), third(std::in_place);
    EXPECT_NE(first->Channel(), second->Channel());
    EXPECT_NE(second->Channel(), third->Channel());
    EXPECT_NE(first->Channel(), third->Channel());
    const int freed = second->Channel();
    // Destroying the source closes channel 1 of 0, 1 and 2, and the fake gives out the first
    // closed slot, so the next source gets 1 again.
    second.reset();
    EXPECT_EQ(fake->ChannelsInUse(), 2);
    AudioSource next;
    EXPECT_EQ(next.Channel(), freed);
}

TEST_F(AudioSourceTest, ASourceKeepsTheBackendItWasMadeOn) {
    AudioSource before;
    before.SetClip(Button());
    auto other = std::make_shared<FakeAudioBackend>();
    Audio::Install(other);
    before.Play();
    AudioSource after;
    // The play went to the old backend although another was installed by then; only the source
    // made afterwards opened a channel on the new one.
    EXPECT_EQ(fake->Plays().size(), 1u);
    EXPECT_EQ(other->ChannelsOpened(), 1);
}

TEST_F(AudioSourceTest, ClipsAreDecodedOncePerBackendAndAFailedFileIsTriedOnce) {
    EXPECT_EQ(Button(), Button());
    EXPECT_EQ(Audio::LoadClip(MUSIC_DIR / "missing.wav"), nullptr);
    EXPECT_EQ(Audio::LoadClip(MUSIC_DIR / "missing.wav"), nullptr);
    // Four requests for two different paths reach the backend twice, so the null result is
    // remembered just as the clip is.
    EXPECT_EQ(fake->LoadCalls(), 2);
    EXPECT_DOUBLE_EQ(Button()->Duration(), 0.5);

    auto other = std::make_shared<FakeAudioBackend>();
    Audio::Install(other);
    Button();
    EXPECT_EQ(other->LoadCalls(), 1);
}

}  // namespace
}  // namespace engine
