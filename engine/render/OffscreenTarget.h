#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/SdlRenderer.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

/// A canvas-sized RGBA image drawn by SDL's software renderer: the headless frame buffer. The same draw
/// list gives the same bytes on every run.
class OffscreenTarget {
public:
    /// Throws std::runtime_error when SDL cannot make the surface or the renderer.
    explicit OffscreenTarget(int width = 1080, int height = 1920);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }

    /// Draws list at one pixel per canvas unit and waits until every pixel is in the image.
    void Draw(const DrawList& list);
    /// The pixel at canvas position (x, y): x from the left, y from the bottom.
    Color PixelAt(int x, int y) const;
    /// Writes the image as PNG; returns an empty string on success, else the reason.
    std::string SavePng(const std::filesystem::path& file) const;

private:
    int mWidth;
    int mHeight;
    SDL_Surface* mSurface = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    std::unique_ptr<SdlRenderer> mDrawer;
};

}  // namespace engine
