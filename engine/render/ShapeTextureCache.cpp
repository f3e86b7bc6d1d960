#include "engine/render/ShapeTextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/ShapeMask.h"

namespace engine {
namespace {

// Radii are kept to a quarter pixel: finer steps change no pixel centre's side of the outline.
constexpr float RADIUS_STEPS_PER_PIXEL = 4.0f;

std::uint64_t KeyOf(ImageShape shape, int width, int height, int radiusSteps) {
    return (static_cast<std::uint64_t>(shape) << 56) | (static_cast<std::uint64_t>(width & 0xFFFF) << 40) |
           (static_cast<std::uint64_t>(height & 0xFFFF) << 24) |
           static_cast<std::uint64_t>(radiusSteps & 0xFFFFFF);
}

}  // namespace

ShapeTextureCache::~ShapeTextureCache() {
    for (auto& [key, entry] : mEntries) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
}

SDL_Texture* ShapeTextureCache::Get(ImageShape shape, int width, int height, float radius) {
    if (width <= 0 || height <= 0 || width * height > MAX_PIXELS) return nullptr;
    const int steps = static_cast<int>(std::lround(std::max(0.0f, radius) * RADIUS_STEPS_PER_PIXEL));
    const std::uint64_t key = KeyOf(shape, width, height, steps);
    if (auto it = mEntries.find(key); it != mEntries.end()) {
        it->second.lastFrame = mFrame;
        return it->second.texture;
    }
    // When every entry was drawn this frame, the shape is triangulated instead: a queued draw may still
    // need each of them.
    if (mEntries.size() >= CAPACITY && !EvictOldest()) return nullptr;
    // A failure is kept too, so a shape SDL cannot make is not retried (and logged) every frame.
    SDL_Texture* texture = Make(shape, width, height, static_cast<float>(steps) / RADIUS_STEPS_PER_PIXEL);
    mEntries.emplace(key, Entry{texture, mFrame});
    return texture;
}

SDL_Texture* ShapeTextureCache::Make(ImageShape shape, int width, int height, float radius) const {
    const ShapeMask mask = ShapeMask::Of(shape, width, height, radius);
    std::vector<Uint32> pixels(mask.alpha.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = (Uint32{mask.alpha[i]} << 24) | 0x00FFFFFFu;
    SDL_Texture* texture =
        SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) {
        Log::Warning("ShapeTextureCache: cannot make a {}x{} texture: {}", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, pixels.data(), width * static_cast<int>(sizeof(Uint32)));
    // Turned shapes are sampled between texels; whole-pixel copies are unaffected.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

bool ShapeTextureCache::EvictOldest() {
    auto oldest = std::min_element(mEntries.begin(), mEntries.end(), [](const auto& a, const auto& b) {
        return a.second.lastFrame < b.second.lastFrame;
    });
    if (oldest == mEntries.end() || oldest->second.lastFrame == mFrame) return false;
    if (oldest->second.texture) SDL_DestroyTexture(oldest->second.texture);
    mEntries.erase(oldest);
    return true;
}

}  // namespace engine
