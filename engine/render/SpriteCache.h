#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/render/Sprite.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

/// The textures of the sprites a renderer has drawn, decoded from their PNG files on first use and kept
/// for the renderer's life. A file that cannot be read is logged once and drawn as nothing. Private to
/// the renderer.
class SpriteCache {
public:
    explicit SpriteCache(SDL_Renderer* renderer) : mRenderer(renderer) {}
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    /// The sprite's texture, or null when its file cannot be decoded.
    SDL_Texture* Get(Sprite sprite);

private:
    SDL_Texture* Load(Sprite sprite);

    SDL_Renderer* mRenderer;
    std::unordered_map<std::uint32_t, SDL_Texture*> mTextures;
};

}  // namespace engine
