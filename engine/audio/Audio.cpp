/*
 * Holds one backend and one clip cache for the whole process. The backend is created at the first
 * request for it, and clip loads go through the cache before they reach the backend. Installing a
 * backend empties that cache, because its clips were decoded for the previous one.
 */
#include "engine/audio/Audio.h"

#include <map>
#include <utility>

#include "engine/audio/SdlAudioBackend.h"

namespace engine {
namespace {

struct Current {
    std::shared_ptr<AudioBackend> backend;
    // Failed files stay in the map as none, so each is decoded (and logged) once.
    std::map<std::filesystem::path, std::shared_ptr<const AudioClip>> clips;
};

Current& State() {
    static Current current;
    return current;
}

}  // namespace

std::shared_ptr<AudioBackend> Audio::Backend() {
    auto& state = State();
    if (!state.backend) state.backend = std::make_shared<SdlAudioBackend>();
    return state.backend;
}

void Audio::Install(std::shared_ptr<AudioBackend> backend) {
    auto& state = State();
    state.clips.clear();
    state.backend = std::move(backend);
}

std::shared_ptr<const AudioClip> Audio::LoadClip(const std::filesystem::path& file) {
    auto& clips = State().clips;
    if (auto it = clips.find(file); it != clips.end()) return it->second;
    auto clip = Backend()->LoadClip(file);
    // The path is the key as given, so two spellings of one file are decoded separately.
    clips.emplace(file, clip);
    return clip;
}

}  // namespace engine
