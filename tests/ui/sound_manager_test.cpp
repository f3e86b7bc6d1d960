/*
 * Checks when a sound request is heard, which source plays it and how the music and sound switches
 * persist. Requests enter through SoundManager, or through BoardSound, which reaches the current
 * manager, and come out as play records on a fake backend, where the tests compare clips, channels
 * and times. Game time moves by hand, so rate limits and clip ends are repeatable. Storage, game
 * data, resources, clock, audio and log are shared by the process, so the fixture installs and
 * resets them. The last test uses the SDL mixer on the game's clips instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/BoardSound.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/resources/ResourceStore.h"
#include "engine/storage/KeyValueStorage.h"
#include "services/GameData.h"
#include "tests/engine/audio/FakeAudioBackend.h"
#include "ui/ResourceManager.h"
#include "ui/SoundManager.h"

namespace rebound {
namespace {

namespace fs = std::filesystem;
using engine::testing::FakeAudioBackend;

// A fresh installation with the game's own clips, played on the fake backend: a clip lasts CLIP_SECONDS
// of game time, the music loops until stopped.
class SoundManagerTest : public ::testing::Test {
protected:
    static constexpr double CLIP_SECONDS = 0.5;

    void SetUp() override {
        engine::PlayerStorage::Install(engine::KeyValueStorage::OpenInMemory());
        GameData::ResetForTests();
        // This is the source tree's own asset folder and not a copy, so tests here must not write
        // to it or delete from it.
        engine::ResourceStore::SetRoot(fs::path(REBOUND_SOURCE_DIR) / "assets");
        ResourceManager::ResetCache();
        engine::Time::Reset();
        engine::Audio::Install(fake);
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
    }
    void TearDown() override {
        // The node takes its manager with it, and this happens while the audio backend and the
        // storage are still installed.
        root.reset();
        engine::Log::SetSink({});
        engine::Audio::Install(nullptr);
        engine::Time::Reset();
        ResourceManager::ResetCache();
        engine::ResourceStore::Reset();
        GameData::ResetForTests();
        engine::PlayerStorage::Install(nullptr);
    }

    // The manager is created on first use and then reused. Tests that speak to BoardSound alone
    // still call this once, so that there is an instance to reach.
    SoundManager& Manager() {
        if (!manager) manager = &SoundManager::CreateOn(*root);
        return *manager;
    }
    // The next run of the game: the same storage, a new manager.
    SoundManager& Restart() {
        // The pointer is cleared so that Manager() builds a new one. The assignment destroys the
        // old node before that happens, so the two managers do not overlap. The fake backend is
        // kept, and with it the plays recorded in earlier runs.
        manager = nullptr;
        root = std::make_unique<engine::Node>("Main");
        GameData::ResetForTests();
        return Manager();
    }
    // One frame covers the whole interval, however long it is.
    static void Advance(double seconds) { engine::Time::BeginFrame(static_cast<float>(seconds)); }
    const std::vector<FakeAudioBackend::PlayRecord>& Plays() const { return fake->Plays(); }
    std::vector<std::string> PlayedClips() const {
        std::vector<std::string> clips;
        for (const auto& play : Plays()) clips.push_back(play.clip);
        return clips;
    }

    std::shared_ptr<FakeAudioBackend> fake = std::make_shared<FakeAudioBackend>(CLIP_SECONDS);
    std::unique_ptr<engine::Node> root = std::make_unique<engine::Node>("Main");
    // The manager lives on root, so this pointer dangles once root is reset.
    SoundManager* manager = nullptr;
    std::vector<std::string> logged;
};

using PlayFunction = void (SoundManager::*)(std::string_view);

// Pairs a play method with the least time in seconds between two of its sounds, so that one loop
// can put the same checks to the different methods.
struct Family {
    const char* name;
    PlayFunction play;
    double frequency;
};

const Family FAMILIES[] = {
    {"ordinary", &SoundManager::PlaySound, SoundManager::NORMAL_SOUND_FREQUENCY},
    {"brick break", &SoundManager::PlayBrickBreakSound, SoundManager::BRICK_BREAK_SOUND_FREQUENCY},
    {"bounce", &SoundManager::PlayBallCollideSound, SoundManager::BALL_COLLIDER_SOUND_FREQUENCY},
    {"ray", &SoundManager::PlayRaySound, SoundManager::RAY_SOUND_FREQUENCY},
};

TEST_F(SoundManagerTest, AFreshInstallationHasMusicOffAndSoundsOn) {
    SoundManager& sound = Manager();
    EXPECT_EQ(SoundManager::Instance(), &sound);
    EXPECT_TRUE(sound.IsStopBgMusic());
    EXPECT_FALSE(sound.IsStopSound());
    EXPECT_TRUE(Plays().empty());
    sound.PlaySound("button");
    EXPECT_EQ(PlayedClips(), std::vector<std::string>{"button"});
}

TEST_F(SoundManagerTest, TheSwitchesAreStoredAndReadAtTheNextStart) {
    Manager().SetIsStopBgMusic(false);
    Manager().SetIsStopSound(true);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::PlayerStorage::Get().GetInt(SoundManager::IS_STOP_BGMUSIC, -1), 0);
    EXPECT_EQ(engine::PlayerStorage::Get().GetInt(SoundManager::IS_STOP_SOUND, -1), 1);

    // The first "music" expected below comes from flipping the switch in the first run, the second
    // from this restart, which reads the stored value.
    SoundManager& next = Restart();
    EXPECT_FALSE(next.IsStopBgMusic());
    EXPECT_TRUE(next.IsStopSound());
    // Music switched on starts with the game.
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"music", "music"}));
}

TEST_F(SoundManagerTest, MusicLoopsQuietlyAndFollowsItsSwitch) {
    SoundManager& sound = Manager();
    // With music switched off the request makes no play at all.
    sound.PlayBgMusic("music");
    EXPECT_TRUE(Plays().empty());

    // Flipping the switch is enough to start the music; no further PlayBgMusic call is needed.
    sound.SetIsStopBgMusic(false);
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_EQ(Plays()[0].clip, "music");
    EXPECT_TRUE(Plays()[0].loop);
    EXPECT_FLOAT_EQ(Plays()[0].volume, SoundManager::BG_MUSIC_VOLUME);
    const int channel = Plays()[0].channel;

    // Switching off ends the clip, and switching on again makes a second play record on the same
    // channel, so no further source is taken.
    sound.SetIsStopBgMusic(true);
    EXPECT_FALSE(fake->IsPlaying(channel));
    sound.SetIsStopBgMusic(false);
    ASSERT_EQ(Plays().size(), 2u);
    EXPECT_EQ(Plays()[1].channel, channel);
    EXPECT_TRUE(fake->IsPlaying(channel));
}

TEST_F(SoundManagerTest, MusicThatPlaysIsNotRestarted) {
    SoundManager& sound = Manager();
    sound.SetIsStopBgMusic(false);
    Advance(3.0);
    // None of the next three calls may start anything while music is running, not even the one
    // naming another clip. A single record with time 0 proves it.
    sound.SetIsStopBgMusic(false);
    sound.PlayBgMusic("music");
    sound.PlayBgMusic("game_win");
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_EQ(Plays()[0].time, 0.0);
}

TEST_F(SoundManagerTest, WithSoundsOffEveryEffectIsSilentButMusicFollowsItsOwnSwitch) {
    SoundManager& sound = Manager();
    sound.SetIsStopSound(true);
    for (const Family& family : FAMILIES) (sound.*family.play)("button");
    BoardSound::PlayBallCollideSound();
    EXPECT_TRUE(Plays().empty());

    sound.SetIsStopBgMusic(false);
    EXPECT_EQ(PlayedClips(), std::vector<std::string>{"music"});

    // No game time has passed since the silenced requests, yet the button is heard at once: a
    // request dropped by the switch does not use up its family's turn.
    sound.SetIsStopSound(false);
    sound.PlaySound("button");
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"music", "button"}));
}

// Within a family's frequency only the first request is heard, whatever the names; the families do
// not hold each other back.
TEST_F(SoundManagerTest, EachFamilyIsLimitedToItsFrequencyOnGameTime) {
    for (const Family& family : FAMILIES) {
        SCOPED_TRACE(family.name);
        // A new manager has no earlier sounds to hold it back, while game time and the play
        // records run on, hence the counts relative to before.
        SoundManager& sound = Restart();
        const std::size_t before = Plays().size();
        (sound.*family.play)("button");
        // At 0.8 of the interval the request is dropped although it names another clip, so the
        // limit belongs to the family and not to the name.
        Advance(family.frequency * 0.8);
        (sound.*family.play)("progress");
        EXPECT_EQ(Plays().size(), before + 1);
        // This makes 1.1 intervals since the sound that was heard, but 0.3 since the dropped
        // request. Being heard now shows that a dropped request does not restart the wait.
        Advance(family.frequency * 0.3);
        (sound.*family.play)("progress");
        ASSERT_EQ(Plays().size(), before + 2);
        EXPECT_EQ(Plays().back().clip, "progress");
        // The three other families are asked at the same moment and are all heard, which takes the
        // count from 2 to 5.
        for (const Family& other : FAMILIES) {
            if (&other != &family) (sound.*other.play)("ray");
        }
        EXPECT_EQ(Plays().size(), before + 5);
    }
}

TEST_F(SoundManagerTest, TheFirstSoundIsHeardAtGameTimeZero) {
    // A last-played time that simply began at zero would swallow these requests, since the clock
    // also stands at zero.
    for (const Family& family : FAMILIES) (Manager().*family.play)("button");
    EXPECT_EQ(Plays().size(), 4u);
}

TEST_F(SoundManagerTest, TenBouncesUseFiveNewSourcesThenReuseThemInOrder) {
    SoundManager& sound = Manager();
    // The sixth bounce comes at 0.30 s, when the first clip still has 0.2 s to run. Its source is
    // therefore reused because its turn has come, not because it is idle.
    for (int i = 0; i < 10; ++i) {
        sound.PlayBallCollideSound("ball_bounce");
        Advance(0.06);
    }
    ASSERT_EQ(Plays().size(), 10u);
    EXPECT_EQ(fake->ChannelsOpened(), 5);
    std::set<int> channels;
    for (int i = 0; i < 5; ++i) channels.insert(Plays()[i].channel);
    EXPECT_EQ(channels.size(), 5u);
    for (int i = 5; i < 10; ++i) EXPECT_EQ(Plays()[i].channel, Plays()[i - 5].channel) << i;
}

// One turn index serves both lists, so alternating bounces and rays each skip every other source.
TEST_F(SoundManagerTest, BouncesAndRaysShareTheTurnIndex) {
    SoundManager& sound = Manager();
    for (int i = 0; i < 5; ++i) {
        sound.PlayBallCollideSound("ball_bounce");
        sound.PlayRaySound("ray");
        Advance(0.06);
    }
    // The first ten plays are split by clip name, which gives each family's sources in the order
    // they were first used.
    std::vector<int> bounceChannels, rayChannels;
    for (const auto& play : Plays())
        (play.clip == "ray" ? rayChannels : bounceChannels).push_back(play.channel);
    // The shared index has wrapped to 0, so these four requests take turns 0 to 3: bounce source
    // 0, ray source 1, bounce source 2, ray source 3. Separate indices would give 0, 0, 1, 1.
    for (int i = 0; i < 2; ++i) {
        sound.PlayBallCollideSound("ball_bounce");
        sound.PlayRaySound("ray");
        Advance(0.06);
    }
    ASSERT_EQ(Plays().size(), 14u);
    EXPECT_EQ(Plays()[10].channel, bounceChannels[0]);
    EXPECT_EQ(Plays()[11].channel, rayChannels[1]);
    EXPECT_EQ(Plays()[12].channel, bounceChannels[2]);
    EXPECT_EQ(Plays()[13].channel, rayChannels[3]);
}

TEST_F(SoundManagerTest, OrdinarySoundsTakeTheFirstIdleSourceAndAddOneWhenAllAreBusy) {
    SoundManager& sound = Manager();
    // The gaps pass the family's limit, but the first three clips overlap: at 0.3 the ones from
    // 0.0 and 0.15 are still running, so a third source is needed.
    const double times[] = {0.0, 0.15, 0.3, 0.6, 0.75};
    double now = 0.0;
    for (double t : times) {
        Advance(t - now);
        now = t;
        sound.PlaySound("button");
    }
    ASSERT_EQ(Plays().size(), 5u);
    const int a = Plays()[0].channel, b = Plays()[1].channel, c = Plays()[2].channel;
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_NE(a, c);
    // At 0.6 the first clip (0.5 s long) is over and its source is idle again; at 0.75 the second too.
    EXPECT_EQ(Plays()[3].channel, a);
    EXPECT_EQ(Plays()[4].channel, b);
    EXPECT_EQ(fake->ChannelsOpened(), 3);
}

TEST_F(SoundManagerTest, BrickBreaksCutEachOtherOffOnOneSource) {
    SoundManager& sound = Manager();
    sound.PlayBrickBreakSound("progress");
    // Long enough for the second request to be accepted, but 0.19 s before the first clip would
    // end, so sharing its channel cuts it short.
    Advance(0.31);
    sound.PlayBrickBreakSound("progress");
    ASSERT_EQ(Plays().size(), 2u);
    EXPECT_EQ(Plays()[0].channel, Plays()[1].channel);
    EXPECT_EQ(fake->ChannelsOpened(), 1);
}

TEST_F(SoundManagerTest, AMissingClipIsSilentLoggedOnceAndHoldsNothingBack) {
    SoundManager& sound = Manager();
    for (int i = 0; i < 3; ++i) {
        for (const Family& family : FAMILIES) EXPECT_NO_THROW((sound.*family.play)("no_such_clip"));
        // Waiting this long rules out the rate limit as the reason for silence in the next round.
        Advance(0.5);
    }
    EXPECT_TRUE(Plays().empty());
    int managerLines = 0;
    for (const auto& line : logged) {
        // rfind with position 0 tests for a prefix. Lines from other loggers, such as a warning
        // about the failed load, are not counted; twelve failed requests may add a single line of
        // the manager's own.
        if (line.rfind("SoundManager ", 0) == 0) {
            ++managerLines;
            EXPECT_NE(line.find("no_such_clip"), std::string::npos) << line;
        }
    }
    EXPECT_EQ(managerLines, 1);
    // The failed requests took no family's turn.
    for (const Family& family : FAMILIES) (sound.*family.play)("button");
    EXPECT_EQ(Plays().size(), 4u);

    sound.SetIsStopBgMusic(false);
    // Music that is already playing makes PlayBgMusic return early, so it is stopped first to let
    // the missing clip really be tried.
    sound.StopBgMusic();
    EXPECT_NO_THROW(sound.PlayBgMusic("no_such_music"));
    EXPECT_EQ(Plays().size(), 5u);  // only the "music" of the switch
}

TEST_F(SoundManagerTest, TheBoardsSoundsReachTheManager) {
    Manager();
    BoardSound::PlayBallCollideSound();
    BoardSound::PlayBrickBreakSound();
    BoardSound::Play("fail_warn");
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"ball_bounce", "progress", "fail_warn"}));
}

TEST_F(SoundManagerTest, TheBoardsSoundsAreDecodedBeforeTheFirstShot) {
    Manager();
    // Counted after the manager exists, so that loads made while creating it do not blur the two
    // that Preload adds.
    const int before = fake->LoadCalls();
    BoardSound::Preload();
    const int loads = fake->LoadCalls();
    EXPECT_EQ(loads, before + 2);
    BoardSound::PlayBallCollideSound();
    BoardSound::PlayBrickBreakSound();
    EXPECT_EQ(fake->LoadCalls(), loads) << "playing decodes nothing more";
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"ball_bounce", "progress"}));
}

TEST_F(SoundManagerTest, TheInstanceGoesWithItsNode) {
    Manager();
    // From here the fixture's manager pointer is stale. BoardSound has to cope with there being no
    // instance and stay silent.
    root.reset();
    EXPECT_EQ(SoundManager::Instance(), nullptr);
    BoardSound::PlayBallCollideSound();
    EXPECT_TRUE(Plays().empty());
}

// Every clip the game asks for by name, the encouraging tips among them, is in the assets and decodes
// on the real mixer (SDL's dummy driver when there is no sound card).
TEST_F(SoundManagerTest, EveryClipOfTheGameIsInTheAssets) {
    // The list is kept by hand, so a clip newly requested by name has to be added here to be
    // covered.
    const char* names[] = {"music",       "button",     "ball_bounce",    "progress",
                           "ray",         "bomb",       "get_item",       "iron_brick_generate",
                           "fail_warn",   "game_fail2", "clear_last_row", "game_start",
                           "game_fail",   "game_win",   "star_1",         "star_2",
                           "star_3",      "good",       "great",          "amazing",
                           "unbelievable"};
    engine::SdlAudioBackend mixer;
    for (const char* name : names) {
        auto resource = ResourceManager::LoadAudioClip(name, false);
        // ASSERT ends the test at the first absent clip, because the next line dereferences the
        // optional.
        ASSERT_TRUE(resource.has_value()) << name;
        auto clip = mixer.LoadClip(resource->file);
        ASSERT_NE(clip, nullptr) << name;
        // Lengths are compared only when the mixer reports sound; otherwise a non-null clip is
        // enough.
        if (mixer.HasSound()) {
            EXPECT_GT(clip->Duration(), 0.02) << name;
        }
    }
}

}  // namespace
}  // namespace rebound
