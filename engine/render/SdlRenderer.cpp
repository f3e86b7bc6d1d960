#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/SdlTextCache.h"
#include "engine/render/ShapeMesh.h"

namespace engine {
namespace {

SDL_Color ToSdl(Color c) {
    return {c.r, c.g, c.b, c.a};
}

SDL_FPoint ToWindow(const Letterbox& box, Vec2 canvas) {
    const Vec2 w = box.CanvasToWindow(canvas);
    return {w.x, w.y};
}

}  // namespace

// Consecutive shapes go to SDL in one geometry call; their order inside the call is their draw order.
// Opaque and translucent shapes do not share a call: SDL's software renderer blends every pixel it
// touches when blending is on, even at full alpha, which doubles the cost of a frame.
struct SdlRenderer::Batch {
    std::vector<Vec2> triangles;
    std::vector<SDL_Vertex> vertices;
    bool opaque = true;
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : mRenderer(renderer),
      mTexts(std::make_unique<SdlTextCache>(renderer)),
      mBatch(std::make_unique<Batch>()) {}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::Draw(const DrawList& list, const Letterbox& letterbox) {
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
    SDL_RenderClear(mRenderer);
    for (const DrawCommand& command : list) {
        if (command.color.a == 0) continue;
        if (command.kind == DrawKind::Shape) {
            DrawShape(command, letterbox);
        } else {
            FlushShapes();
            DrawText(command, letterbox);
        }
    }
    FlushShapes();
}

void SdlRenderer::DrawShape(const DrawCommand& command, const Letterbox& letterbox) {
    const bool opaque = command.color.a == 255;
    if (opaque != mBatch->opaque) FlushShapes();
    mBatch->opaque = opaque;
    const Affine2& t = command.transform;
    if (opaque && command.shape == ImageShape::Rect && t.axisX.y == 0.0f && t.axisY.x == 0.0f) {
        // Unrotated opaque rectangles (backgrounds, panels) are plain fills, far cheaper than triangles.
        FlushShapes();
        const SDL_FPoint topLeft = ToWindow(letterbox, t.Apply({0.0f, command.size.y}));
        const SDL_FPoint bottomRight = ToWindow(letterbox, t.Apply({command.size.x, 0.0f}));
        const SDL_FRect rect{std::min(topLeft.x, bottomRight.x), std::min(topLeft.y, bottomRight.y),
                             std::abs(bottomRight.x - topLeft.x), std::abs(bottomRight.y - topLeft.y)};
        SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(mRenderer, command.color.r, command.color.g, command.color.b, 255);
        SDL_RenderFillRectF(mRenderer, &rect);
        return;
    }
    std::vector<Vec2>& triangles = mBatch->triangles;
    triangles.clear();
    AppendShapeTriangles(command, letterbox.scale, triangles);
    const SDL_Color colour = ToSdl(command.color);
    for (Vec2 p : triangles) mBatch->vertices.push_back({ToWindow(letterbox, p), colour, {0.0f, 0.0f}});
}

void SdlRenderer::FlushShapes() {
    std::vector<SDL_Vertex>& vertices = mBatch->vertices;
    if (vertices.empty()) return;
    SDL_SetRenderDrawBlendMode(mRenderer, mBatch->opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(mRenderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
    vertices.clear();
}

void SdlRenderer::DrawText(const DrawCommand& command, const Letterbox& letterbox) {
    const Affine2& t = command.transform;
    // Glyphs are rasterised at the size they appear in the window, so scaled-up windows stay sharp.
    const float pixelsPerUnit = letterbox.scale * t.axisY.Length();
    const int pixelSize =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(command.fontSize) * pixelsPerUnit)));
    const SdlTextCache::Texture& tex = mTexts->Get(command.text, pixelSize, command.bold, command.align);
    if (!tex.texture) return;

    const float unitsPerPixel = static_cast<float>(command.fontSize) / static_cast<float>(pixelSize);
    const Vec2 box{static_cast<float>(tex.width) * unitsPerPixel,
                   static_cast<float>(tex.height) * unitsPerPixel};
    const Vec2 free = command.size - box;
    float x = 0.0f;
    if (command.align == TextAlign::Center) x = free.x * 0.5f;
    if (command.align == TextAlign::Right) x = free.x;
    float y = 0.0f;
    if (command.verticalAlign == TextVerticalAlign::Middle) y = free.y * 0.5f;
    if (command.verticalAlign == TextVerticalAlign::Top) y = free.y;

    // Top-left, top-right, bottom-right, bottom-left: the texture's rows run downwards.
    SDL_FPoint corners[4] = {
        ToWindow(letterbox, t.Apply({x, y + box.y})), ToWindow(letterbox, t.Apply({x + box.x, y + box.y})),
        ToWindow(letterbox, t.Apply({x + box.x, y})), ToWindow(letterbox, t.Apply({x, y}))};
    // Whole-pixel placement keeps glyphs crisp; a fractional offset would resample every edge.
    const float dx = std::round(corners[0].x) - corners[0].x;
    const float dy = std::round(corners[0].y) - corners[0].y;
    const SDL_Color colour = ToSdl(command.color);
    const SDL_FPoint uv[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) vertices[i] = {{corners[i].x + dx, corners[i].y + dy}, colour, uv[i]};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(mRenderer, tex.texture, vertices, 4, indices, 6);
}

}  // namespace engine
