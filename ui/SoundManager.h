#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace engine {
class Node;
}

namespace rebound {

/// Background music and every sound effect. Keeps the player's two switches, limits how often each
/// family of sounds may start (on game time) and spreads rapid effects over a few sources so that
/// bounces and rays overlap instead of cutting each other off. A clip that cannot be found is logged
/// once and stays silent: a missing sound never breaks a round.
class SoundManager : public engine::Component {
public:
    static constexpr std::string_view IS_STOP_BGMUSIC = "IS_STOP_BGMUSIC";
    static constexpr std::string_view IS_STOP_SOUND = "IS_STOP_SOUND";
    /// Minimum game seconds between two accepted sounds of a family.
    static constexpr double NORMAL_SOUND_FREQUENCY = 0.1;
    static constexpr double BRICK_BREAK_SOUND_FREQUENCY = 0.3;
    static constexpr double BALL_COLLIDER_SOUND_FREQUENCY = 0.05;
    static constexpr double RAY_SOUND_FREQUENCY = 0.05;
    /// Sources of the bounce and of the ray family; beyond it they are reused in turn.
    static constexpr std::size_t MAX_EFFECT_SOURCES = 5;
    static constexpr float BG_MUSIC_VOLUME = 0.1f;
    static constexpr std::string_view BG_MUSIC = "music";

    /// The manager of the running game; none before one is created and after its node is gone.
    static SoundManager* Instance() { return mInstance; }
    /// Puts the manager on a new child "SoundManager" of parent; the music starts if the player has
    /// switched it on. The application calls this once at start-up.
    static SoundManager& CreateOn(engine::Node& parent);

    bool IsStopBgMusic() const { return mIsStopBgMusic; }
    /// Stores the switch, then stops the music or starts "music".
    void SetIsStopBgMusic(bool stop);
    bool IsStopSound() const { return mIsStopSound; }
    void SetIsStopSound(bool stop);

    /// Loops name at a low volume; while music plays, another request changes nothing.
    void PlayBgMusic(std::string_view name);
    void StopBgMusic();

    /// Decodes name now (opening the audio device if it is not open yet), so that its first play does not
    /// hold up a frame; the start-up of a played screen calls this for the sounds it makes at once.
    void Preload(std::string_view name) { Clip(name); }

    void PlaySound(std::string_view name);
    void PlayBrickBreakSound(std::string_view name);
    void PlayBallCollideSound(std::string_view name);
    void PlayRaySound(std::string_view name);

    void Awake() override;
    void OnDestroy() override;

private:
    using SourceList = std::vector<std::unique_ptr<engine::AudioSource>>;

    /// The clip by name, or none (logged the first time) when it cannot be loaded.
    std::shared_ptr<const engine::AudioClip> Clip(std::string_view name);
    /// The clip when sounds are on and the family's last sound is at least frequency seconds old.
    std::shared_ptr<const engine::AudioClip> EffectClip(std::string_view name, double lastPlay,
                                                        double frequency);
    void PlayInTurn(SourceList& list, double& lastPlay, double frequency, std::string_view name);
    static void PlayOn(engine::AudioSource& source, std::shared_ptr<const engine::AudioClip> clip);

    static inline SoundManager* mInstance = nullptr;

    bool mIsStopBgMusic = true;
    bool mIsStopSound = false;
    std::unique_ptr<engine::AudioSource> mBgMusic;
    std::unique_ptr<engine::AudioSource> mBrickBreakSource;
    SourceList mNormalSourceList;
    SourceList mBallColliderlSourceList;
    SourceList mRaySourceList;
    // Shared by the bounce and the ray list; both hold MAX_EFFECT_SOURCES before it is used.
    int mSourceIndex = -1;
    // The first sound of a family is always heard, also in the first moments of game time.
    double lastPlayNormalSoundTime = -std::numeric_limits<double>::infinity();
    double lastPlayBrickBreakSoundTime = -std::numeric_limits<double>::infinity();
    double lastPlayBallColliderSoundTime = -std::numeric_limits<double>::infinity();
    double lastPlayRaySoundTime = -std::numeric_limits<double>::infinity();
    std::set<std::string, std::less<>> mMissingClips;
};

}  // namespace rebound
