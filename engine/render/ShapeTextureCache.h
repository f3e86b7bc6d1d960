#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/render/Image.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

/// White textures of curved shapes (ShapeMask) at the pixel sizes they are drawn at, so that brick tiles,
/// balls, rings and glows are copied each frame instead of being triangulated and filled again. The
/// colour comes from the texture's colour and alpha modulation at draw time. Sizes are whole pixels, so
/// a shape whose size animates is made at each pixel size it passes; entries not drawn for a while give
/// way to new ones. Private to the renderer.
class ShapeTextureCache {
public:
    /// Shapes larger than this many pixels are not kept: a full-screen panel is cheaper as triangles
    /// than as a texture the size of the window.
    static constexpr int MAX_PIXELS = 512 * 512;
    static constexpr std::size_t CAPACITY = 512;

    explicit ShapeTextureCache(SDL_Renderer* renderer) : mRenderer(renderer) {}
    ~ShapeTextureCache();
    ShapeTextureCache(const ShapeTextureCache&) = delete;
    ShapeTextureCache& operator=(const ShapeTextureCache&) = delete;

    /// Counts the frames, so that the entries drawn in this one are the last to go.
    void BeginFrame() { ++mFrame; }
    /// The texture of shape at width × height pixels with radius (corner or ring thickness) in pixels;
    /// null when the shape is too large or SDL cannot make the texture.
    SDL_Texture* Get(ImageShape shape, int width, int height, float radius);

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastFrame = 0;
    };

    SDL_Texture* Make(ImageShape shape, int width, int height, float radius) const;
    /// Drops the entry drawn longest ago; false when all were drawn in this frame.
    bool EvictOldest();

    SDL_Renderer* mRenderer;
    std::unordered_map<std::uint64_t, Entry> mEntries;
    std::uint64_t mFrame = 0;
};

}  // namespace engine
