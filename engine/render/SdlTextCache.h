#pragma once

#include <SDL.h>

#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/SdlFonts.h"
#include "engine/render/Text.h"

namespace engine {

/// White text rendered to textures, kept by (text, pixel size, bold, alignment) and dropped least
/// recently used first. The colour comes from the vertices at draw time, so fades and tints reuse the
/// same texture. Private to the renderer.
class SdlTextCache {
public:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    explicit SdlTextCache(SDL_Renderer* renderer, std::size_t capacity = 256);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    /// The texture of text, rendering it on a miss; its texture is null when the text cannot be drawn.
    const Texture& Get(std::string_view text, int pixelSize, bool bold, TextAlign align);

private:
    struct Entry {
        std::string key;
        Texture texture;
    };

    Texture Render(std::string_view text, int pixelSize, bool bold, TextAlign align);

    SDL_Renderer* mRenderer;
    std::size_t mCapacity;
    SdlFonts mFonts;
    std::list<Entry> mEntries;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> mIndex;
    std::string mKey;
};

}  // namespace engine
