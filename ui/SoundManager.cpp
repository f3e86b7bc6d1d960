/*
 * Plays looping music and sound effects through audio sources that are created on first need and
 * then kept. An effect request goes through EffectClip, which may refuse it, and only a request
 * that yields a clip restarts its family's waiting time. Normal sounds take an idle source, brick
 * breaks share a single one, and bounces and rays go through PlayInTurn. Both switches live in
 * GameData: Awake reads them before it asks for music, and the setters save them.
 */
#include "ui/SoundManager.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "services/GameData.h"
#include "ui/ResourceManager.h"

namespace rebound {

SoundManager& SoundManager::CreateOn(engine::Node& parent) {
    return parent.CreateChild("SoundManager").AddComponent<SoundManager>();
}

void SoundManager::Awake() {
    mInstance = this;
    auto& data = GameData::GetInstance();
    // Music stays off until the player turns it on; sounds are on from the start.
    mIsStopBgMusic = data.GetBool(IS_STOP_BGMUSIC, true);
    mIsStopSound = data.GetBool(IS_STOP_SOUND, false);
    PlayBgMusic(BG_MUSIC);
}

void SoundManager::OnDestroy() {
    // Another manager may have taken over mInstance in its own Awake, so a manager clears the
    // pointer only while it is still the current one.
    if (mInstance == this) mInstance = nullptr;
}

void SoundManager::SetIsStopBgMusic(bool stop) {
    // The flag has to change before PlayBgMusic is called below, which returns at once while it is
    // set.
    mIsStopBgMusic = stop;
    auto& data = GameData::GetInstance();
    data.SetBool(IS_STOP_BGMUSIC, stop);
    data.Save();
    if (stop) {
        StopBgMusic();
    } else {
        PlayBgMusic(BG_MUSIC);
    }
}

void SoundManager::SetIsStopSound(bool stop) {
    // Only later requests are refused; effects already playing are not stopped here.
    mIsStopSound = stop;
    auto& data = GameData::GetInstance();
    data.SetBool(IS_STOP_SOUND, stop);
    data.Save();
}

void SoundManager::PlayBgMusic(std::string_view name) {
    if (mIsStopBgMusic) return;
    if (!mBgMusic) {
        mBgMusic = std::make_unique<engine::AudioSource>();
        mBgMusic->SetVolume(BG_MUSIC_VOLUME);
    }
    if (mBgMusic->IsPlaying()) return;
    auto clip = Clip(name);
    if (!clip) return;
    mBgMusic->SetClip(std::move(clip));
    mBgMusic->SetLoop(true);
    mBgMusic->Play();
}

void SoundManager::StopBgMusic() {
    if (mBgMusic) mBgMusic->Stop();
}

void SoundManager::PlaySound(std::string_view name) {
    auto clip = EffectClip(name, lastPlayNormalSoundTime, NORMAL_SOUND_FREQUENCY);
    if (!clip) return;
    lastPlayNormalSoundTime = engine::Time::GameTime();
    // A source is added only when all are busy, so the list grows to the largest number of normal
    // sounds that have overlapped.
    for (auto& source : mNormalSourceList) {
        if (!source->IsPlaying()) return PlayOn(*source, std::move(clip));
    }
    mNormalSourceList.push_back(std::make_unique<engine::AudioSource>());
    PlayOn(*mNormalSourceList.back(), std::move(clip));
}

void SoundManager::PlayBrickBreakSound(std::string_view name) {
    auto clip = EffectClip(name, lastPlayBrickBreakSoundTime, BRICK_BREAK_SOUND_FREQUENCY);
    if (!clip) return;
    lastPlayBrickBreakSoundTime = engine::Time::GameTime();
    // With one source for the family, a new break sound takes it over even if the last one is
    // still playing.
    if (!mBrickBreakSource) mBrickBreakSource = std::make_unique<engine::AudioSource>();
    PlayOn(*mBrickBreakSource, std::move(clip));
}

void SoundManager::PlayBallCollideSound(std::string_view name) {
    PlayInTurn(mBallColliderlSourceList, lastPlayBallColliderSoundTime, BALL_COLLIDER_SOUND_FREQUENCY, name);
}

void SoundManager::PlayRaySound(std::string_view name) {
    PlayInTurn(mRaySourceList, lastPlayRaySoundTime, RAY_SOUND_FREQUENCY, name);
}

void SoundManager::PlayInTurn(SourceList& list, double& lastPlay, double frequency, std::string_view name) {
    auto clip = EffectClip(name, lastPlay, frequency);
    if (!clip) return;
    lastPlay = engine::Time::GameTime();
    if (list.size() < MAX_EFFECT_SOURCES) {
        list.push_back(std::make_unique<engine::AudioSource>());
        return PlayOn(*list.back(), std::move(clip));
    }
    // Runs 0, 1, 2, 3, 4 and back to 0, without asking whether the source is busy. As both
    // families advance it, a ray sound between two bounces makes the bounces skip a source.
    ++mSourceIndex;
    if (mSourceIndex >= static_cast<int>(list.size())) mSourceIndex = 0;
    PlayOn(*list[static_cast<std::size_t>(mSourceIndex)], std::move(clip));
}

std::shared_ptr<const engine::AudioClip> SoundManager::EffectClip(std::string_view name, double lastPlay,
                                                                  double frequency) {
    // Both tests come before the lookup, so a refused request loads nothing. It is dropped, not
    // queued: with a gap of 0.3, a request 0.2 seconds after the last accepted one is lost.
    if (mIsStopSound) return nullptr;
    if (engine::Time::GameTime() - lastPlay < frequency) return nullptr;
    return Clip(name);
}

void SoundManager::PlayOn(engine::AudioSource& source, std::shared_ptr<const engine::AudioClip> clip) {
    source.SetClip(std::move(clip));
    source.SetLoop(false);
    source.Play();
}

std::shared_ptr<const engine::AudioClip> SoundManager::Clip(std::string_view name) {
    // A name that failed once is not tried again by this manager, which spares a search and a log
    // line on each bounce.
    if (mMissingClips.find(name) != mMissingClips.end()) return nullptr;
    std::shared_ptr<const engine::AudioClip> clip;
    try {
        if (auto resource = ResourceManager::LoadAudioClip(name, true))
            clip = engine::Audio::LoadClip(resource->file);
    } catch (const ResourceNotFoundError&) {
        // Logged below with the name the game asked for.
    }
    if (!clip) {
        mMissingClips.emplace(name);
        engine::Log::Warning("SoundManager No clip \"{}\"; it stays silent", name);
    }
    return clip;
}

}  // namespace rebound
