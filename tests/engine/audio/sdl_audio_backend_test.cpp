/*
 * Runs SdlAudioBackend and the sources on it against real asset files, and captures the log to see
 * how failures are reported. The driver is chosen through an environment variable that the whole
 * process shares, so the fixture saves it, overrides it and puts it back. A test that wants
 * another driver must set it before constructing its backend.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Log.h"
#include "tests/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

const fs::path MUSIC_DIR = fs::path(REBOUND_SOURCE_DIR) / "assets/Music";

// The mixer on SDL's dummy driver: real decoding and channels, no sound card needed.
class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The text is copied because the pointer from getenv may become invalid at the next
        // setenv. An empty optional means the variable was not set at all, which TearDown restores
        // by unsetting it.
        if (const char* driver = std::getenv("SDL_AUDIODRIVER")) savedDriver = driver;
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // No device may be left open by an earlier test: each test here opens its own.
        Audio::Install(nullptr);
        Log::SetSink([this](LogLevel, std::string_view line) { logged.emplace_back(line); });
    }
    void TearDown() override {
        Log::SetSink({});
        if (savedDriver) {
            setenv("SDL_AUDIODRIVER", savedDriver->c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
    }

    std::optional<std::string> savedDriver;
    std::vector<std::string> logged;
};

TEST_F(SdlAudioBackendTest, TheDummyDriverPlaysAGeneratedClip) {
    auto backend = std::make_shared<SdlAudioBackend>();
    ASSERT_TRUE(backend->HasSound());
    // Silence here shows that the requested driver opened directly; falling back would have logged
    // a line.
    EXPECT_TRUE(logged.empty());

    auto music = backend->LoadClip(MUSIC_DIR / "music.wav");
    ASSERT_NE(music, nullptr);
    EXPECT_NEAR(music->Duration(), 24.0, 0.01);

    // The backend is passed in because SetUp left none installed.
    AudioSource source(backend);
    source.SetClip(music);
    source.SetLoop(true);
    source.SetVolume(0.1f);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());

    // A clip shorter than one mixer buffer, freed while it may still play.
    source.SetClip(backend->LoadClip(MUSIC_DIR / "button.wav"));
    source.SetLoop(false);
    source.Play();
    // The test kept no pointer of its own to this clip, so the source gives up its reference right
    // after starting it.
    source.SetClip(nullptr);
}

TEST_F(SdlAudioBackendTest, SourcesBeyondTheDefaultSixteenChannelsAllPlay) {
    auto backend = std::make_shared<SdlAudioBackend>();
    auto music = backend->LoadClip(MUSIC_DIR / "music.wav");
    ASSERT_NE(music, nullptr);
    std::vector<std::unique_ptr<AudioSource>> sources;
    // Looping keeps the early sources playing while the later ones start, so all 24 need a channel
    // at the same moment.
    for (int i = 0; i < 24; ++i) {
        sources.push_back(std::make_unique<AudioSource>(backend));
        sources.back()->SetClip(music);
        sources.back()->SetLoop(true);
        sources.back()->Play();
    }
    for (const auto& source : sources) EXPECT_TRUE(source->IsPlaying()) << source->Channel();
    // Channels are numbered from 0 without gaps, so the 24th source holds 23.
    EXPECT_EQ(sources.back()->Channel(), 23);
}

TEST_F(SdlAudioBackendTest, AnUnusableDriverFallsBackToTheDummyWithOneLine) {
    // Replaces the value SetUp chose; TearDown still restores the one saved before that.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto backend = std::make_shared<SdlAudioBackend>();
    EXPECT_TRUE(backend->HasSound());
    ASSERT_EQ(logged.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(logged[0].rfind("AudioDevice ", 0), 0u) << logged[0];
    AudioSource source(backend);
    source.SetClip(backend->LoadClip(MUSIC_DIR / "music.wav"));
    source.SetLoop(true);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(SdlAudioBackendTest, AFileThatIsNoSoundIsRefusedWithALine) {
    const tests::TempDir dir;
    // The extension looks right and the file exists, so only its content can be the reason for
    // refusal.
    const fs::path file = dir.Write("not-a-sound.wav", "not a sound");
    SdlAudioBackend backend;
    EXPECT_EQ(backend.LoadClip(file), nullptr);
    EXPECT_EQ(backend.LoadClip(MUSIC_DIR / "missing.wav"), nullptr);
    // One line for each of the two failed loads, and none from opening the device.
    EXPECT_EQ(logged.size(), 2u);
}

}  // namespace
}  // namespace engine
