#include "engine/render/OffscreenTarget.h"

#include <SDL.h>

#include <stdexcept>

#include "engine/render/Letterbox.h"
#include "engine/render/PngWriter.h"

namespace engine {

OffscreenTarget::OffscreenTarget(int width, int height) : mWidth(width), mHeight(height) {
    // The screen is opaque, so the image has no alpha channel: blending into one would leave translucent
    // shapes slightly see-through in the PNG (SDL's blend rounds the destination's alpha down).
    mSurface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XBGR8888);
    if (!mSurface)
        throw std::runtime_error(std::string("OffscreenTarget: cannot create the surface: ") +
                                 SDL_GetError());
    mRenderer = SDL_CreateSoftwareRenderer(mSurface);
    if (!mRenderer) {
        const std::string reason = SDL_GetError();
        SDL_FreeSurface(mSurface);
        throw std::runtime_error("OffscreenTarget: cannot create the software renderer: " + reason);
    }
    mDrawer = std::make_unique<SdlRenderer>(mRenderer);
}

OffscreenTarget::~OffscreenTarget() {
    mDrawer.reset();  // its textures belong to the renderer
    SDL_DestroyRenderer(mRenderer);
    SDL_FreeSurface(mSurface);
}

void OffscreenTarget::Draw(const DrawList& list) {
    const Vec2 size{static_cast<float>(mWidth), static_cast<float>(mHeight)};
    mDrawer->Draw(list, Letterbox::Fit(size, size));
    SDL_RenderFlush(mRenderer);
}

Color OffscreenTarget::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight)
        throw std::logic_error("OffscreenTarget::PixelAt: outside the image");
    const int row = mHeight - 1 - y;
    const auto* bytes = static_cast<const Uint8*>(mSurface->pixels) + row * mSurface->pitch;
    Uint32 pixel = 0;
    SDL_memcpy(&pixel, bytes + x * 4, sizeof pixel);
    Color c;
    SDL_GetRGBA(pixel, mSurface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

std::string OffscreenTarget::SavePng(const std::filesystem::path& file) const {
    // XBGR8888 lies in memory as red, green, blue and an unused byte.
    return WriteRgbxPng(file, static_cast<const std::uint8_t*>(mSurface->pixels), mWidth, mHeight,
                        mSurface->pitch);
}

}  // namespace engine
