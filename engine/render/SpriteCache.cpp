#include "engine/render/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"

namespace engine {

SpriteCache::~SpriteCache() {
    for (auto& [id, texture] : mTextures) {
        if (texture) SDL_DestroyTexture(texture);
    }
}

SDL_Texture* SpriteCache::Get(Sprite sprite) {
    if (sprite.IsNone()) return nullptr;
    if (auto it = mTextures.find(sprite.Id()); it != mTextures.end()) return it->second;
    // A failure is kept too, so a missing file is not retried (and logged) every frame.
    SDL_Texture* texture = Load(sprite);
    mTextures.emplace(sprite.Id(), texture);
    return texture;
}

SDL_Texture* SpriteCache::Load(Sprite sprite) {
    const std::string file = sprite.File().string();
    SDL_Surface* surface = IMG_Load(file.c_str());
    if (!surface) {
        Log::Warning("SpriteCache: cannot read {}: {}", file, IMG_GetError());
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(mRenderer, surface);
    SDL_FreeSurface(surface);
    if (!texture) {
        Log::Warning("SpriteCache: cannot make a texture of {}: {}", file, SDL_GetError());
        return nullptr;
    }
    // Pictures are drawn at whatever size the window gives them; smooth scaling keeps the discs round.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

}  // namespace engine
