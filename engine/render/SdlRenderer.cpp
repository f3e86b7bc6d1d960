/*
 * Turns a draw list into SDL calls in list order. Draw sends shapes to DrawShape, which picks a
 * sprite quad, a cached mask texture, a plain fill or triangles, and sends text to DrawText. Quads
 * and triangles gather in mBatch until UseBatch sees another texture or blend mode, or until
 * something is about to be drawn directly. Whatever bypasses the batch has to call FlushShapes
 * first, or it would land beneath shapes that come before it in the list.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/SdlTextCache.h"
#include "engine/render/ShapeMask.h"
#include "engine/render/ShapeMesh.h"
#include "engine/render/ShapeTextureCache.h"
#include "engine/render/SpriteCache.h"

namespace engine {
namespace {

SDL_Color ToSdl(Color c) {
    return {c.r, c.g, c.b, c.a};
}

SDL_FPoint ToWindow(const Letterbox& box, Vec2 canvas) {
    const Vec2 w = box.CanvasToWindow(canvas);
    return {w.x, w.y};
}

// The pixel whose centre is the first at or after the window coordinate.
int PixelEdge(float window) {
    return static_cast<int>(std::floor(window + 0.5f));
}

// Corner radii and ring widths are round only while both axes scale alike.
bool EvenlyScaled(const Affine2& t) {
    // The tolerance is relative: axis lengths 2 and 2.001 count as even (0.001 against 0.002), 2
    // and 2.01 do not. Two zero lengths pass as well.
    const float x = t.axisX.Length();
    const float y = t.axisY.Length();
    return std::abs(x - y) <= 1e-3f * std::max(x, y);
}

}  // namespace

// Consecutive shapes and sprites of one texture and blend mode go to SDL in one geometry call; their order
// inside the call is their draw order. Opaque and translucent shapes do not share a call: SDL's software
// renderer blends every pixel it touches when blending is on, even at full alpha, which doubles the cost of
// a frame.
struct SdlRenderer::Batch {
    // Scratch space for the shape being built, in canvas units; kept here so its capacity is
    // reused from shape to shape.
    std::vector<Vec2> triangles;
    std::vector<SDL_Vertex> vertices;
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : mRenderer(renderer),
      mTexts(std::make_unique<SdlTextCache>(renderer)),
      mSprites(std::make_unique<SpriteCache>(renderer)),
      mShapes(std::make_unique<ShapeTextureCache>(renderer)),
      mBatch(std::make_unique<Batch>()) {}

// Defined where Batch is a complete type. The SDL renderer is not destroyed here, and it has to
// outlive this object because the cached textures belong to it.
SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::Draw(const DrawList& list, const Letterbox& letterbox) {
    // A screen whose first shape is an opaque backdrop over the whole output needs no clearing: on a
    // software GL every full-window pass is a good part of the frame.
    if (list.empty() || !CoversOutput(list.front(), letterbox)) {
        SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
        SDL_RenderClear(mRenderer);
    }
    // Runs once a frame, before the first mask is asked for.
    mShapes->BeginFrame();
    for (const DrawCommand& command : list) {
        if (command.color.a == 0) continue;
        if (command.kind == DrawKind::Shape) {
            DrawShape(command, letterbox);
        } else {
            // Text is drawn at once, so the shapes waiting below it have to go out first.
            FlushShapes();
            DrawText(command, letterbox);
        }
    }
    // The last batch has no successor to push it out.
    FlushShapes();
}

// True only when skipping the clear cannot leave old pixels showing: an opaque, unturned, plain
// rectangle whose window edges reach or pass all four sides of the output. With letterbox bars, a
// backdrop that merely fills the canvas fails this, so the bars are still cleared to black.
bool SdlRenderer::CoversOutput(const DrawCommand& command, const Letterbox& letterbox) const {
    const Affine2& t = command.transform;
    if (command.kind != DrawKind::Shape || command.shape != ImageShape::Rect || command.sprite ||
        command.color.a != 255 || command.blend != BlendMode::Normal || t.axisX.y != 0.0f ||
        t.axisY.x != 0.0f)
        return false;
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(mRenderer, &width, &height);
    const SDL_FPoint a = ToWindow(letterbox, t.Apply({0.0f, 0.0f}));
    const SDL_FPoint b = ToWindow(letterbox, t.Apply(command.size));
    // Min and max make the test independent of which corner is which: the y flip puts the local
    // origin at the bottom, and a negative scale could swap sides again.
    return std::min(a.x, b.x) <= 0.0f && std::min(a.y, b.y) <= 0.0f &&
           std::max(a.x, b.x) >= static_cast<float>(width) &&
           std::max(a.y, b.y) >= static_cast<float>(height);
}

void SdlRenderer::UseBatch(SDL_Texture* texture, int blend) {
    const auto mode = static_cast<SDL_BlendMode>(blend);
    if (texture == mBatch->texture && mode == mBatch->blend) return;
    // The flush has to precede the two assignments, because the waiting vertices are drawn with
    // the texture and mode still stored in the batch.
    FlushShapes();
    mBatch->texture = texture;
    mBatch->blend = mode;
}

void SdlRenderer::DrawShape(const DrawCommand& command, const Letterbox& letterbox) {
    if (command.sprite) {
        DrawSprite(command, letterbox);
        return;
    }
    // A false return means the mask route has drawn nothing, so the triangles below can stand in
    // without the shape appearing twice.
    if (ShapeMask::Curved(command.shape) && DrawCachedShape(command, letterbox)) return;
    const bool glow = command.shape == ImageShape::Glow;
    // Additive wins whatever the alpha. Otherwise alpha 255 turns blending off and 254 leaves it
    // on, except for a glow, which needs blending even at 255 because its rim is transparent.
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    if (command.blend == BlendMode::Additive) {
        blend = SDL_BLENDMODE_ADD;
    } else if (command.color.a == 255 && !glow) {
        blend = SDL_BLENDMODE_NONE;
    }
    UseBatch(nullptr, blend);
    const Affine2& t = command.transform;
    if (blend == SDL_BLENDMODE_NONE && command.shape == ImageShape::Rect && t.axisX.y == 0.0f &&
        t.axisY.x == 0.0f) {
        // Unrotated opaque rectangles (backgrounds, panels) are plain fills, far cheaper than triangles.
        FlushShapes();
        // The local top edge is at size.y. Taking the minimum and the absolute difference keeps
        // the fill's width and height positive for a mirrored node.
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
    // A glow's rim points are transparent, so the colour fades out from the centre of every fan triangle.
    const SDL_Color rim{colour.r, colour.g, colour.b, 0};
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        // Each triangle starts with the centre point, so of indices 0 to 5, 0 and 3 keep the full
        // colour and 1, 2, 4 and 5 get the transparent one.
        const bool onRim = glow && i % 3 != 0;
        mBatch->vertices.push_back({ToWindow(letterbox, triangles[i]), onRim ? rim : colour, {0.0f, 0.0f}});
    }
}

// Draws a curved shape as a tinted mask texture. True means the shape is dealt with, including
// when it is empty or too small to show; false means nothing was drawn and the caller should use
// triangles.
bool SdlRenderer::DrawCachedShape(const DrawCommand& command, const Letterbox& letterbox) {
    const Affine2& t = command.transform;
    const Vec2 size = command.size;
    if (size.x <= 0.0f || size.y <= 0.0f) return true;
    float radius = 0.0f;
    if (command.shape == ImageShape::RoundedRect || command.shape == ImageShape::Ring) {
        if (!EvenlyScaled(t)) return false;
        // Gives the radius in window pixels. A 200 by 60 rounded rectangle with cornerRadius 50 is
        // limited to 30 units, which at letterbox scale 0.5 and unit axes is 15 pixels. Circles
        // and glows keep 0.
        radius = command.shape == ImageShape::Ring
                     ? command.cornerRadius
                     : std::min(command.cornerRadius, std::min(size.x, size.y) * 0.5f);
        radius *= letterbox.scale * t.axisX.Length();
    }
    const SDL_Color c = ToSdl(command.color);
    const SDL_BlendMode blend =
        command.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;

    if (t.axisX.y == 0.0f && t.axisY.x == 0.0f) {
        // Unturned shapes are copied pixel for pixel: the software renderer blits them.
        const SDL_FPoint a = ToWindow(letterbox, t.Apply({0.0f, 0.0f}));
        const SDL_FPoint b = ToWindow(letterbox, t.Apply(size));
        // Each edge is rounded by itself, not the width: a span from 10.2 to 20.7 becomes pixels
        // 10 to 21, 11 wide. A neighbour that begins at 20.7 also begins at 21, so the two neither
        // overlap nor leave a gap.
        const SDL_Rect rect{PixelEdge(std::min(a.x, b.x)), PixelEdge(std::min(a.y, b.y)), 0, 0};
        const int right = PixelEdge(std::max(a.x, b.x));
        const int bottom = PixelEdge(std::max(a.y, b.y));
        if (right <= rect.x || bottom <= rect.y) return true;  // covers no pixel centre
        const SDL_Rect pixels{rect.x, rect.y, right - rect.x, bottom - rect.y};
        if (command.shape == ImageShape::RoundedRect && c.a == 255 && blend == SDL_BLENDMODE_BLEND) {
            return DrawOpaqueRoundedRect(pixels, radius, c);
        }
        // The mask is requested at the exact size of the pixel rectangle, so one texel falls on
        // one pixel.
        SDL_Texture* texture = mShapes->Get(command.shape, pixels.w, pixels.h, radius);
        if (!texture) return false;
        AppendPixelRect(texture, blend, {rect.x, rect.y, right - rect.x, bottom - rect.y},
                        {0.0f, 0.0f, 1.0f, 1.0f}, c);
        return true;
    }

    // A turned shape has no pixel grid to match, so the mask only takes the nearest whole size and
    // is stretched over the exact quad. The axis lengths bring in the node's own scale.
    const float pixelsPerUnit = letterbox.scale;
    const int width = static_cast<int>(std::lround(size.x * t.axisX.Length() * pixelsPerUnit));
    const int height = static_cast<int>(std::lround(size.y * t.axisY.Length() * pixelsPerUnit));
    SDL_Texture* texture = mShapes->Get(command.shape, width, height, radius);
    if (!texture) return false;
    AppendQuad(texture, blend, command, letterbox);
    return true;
}

bool SdlRenderer::DrawOpaqueRoundedRect(const SDL_Rect& rect, float radius, SDL_Color colour) {
    // Only the corners need a mask: the cross between them is three opaque fills, which cost far less
    // than blending the whole tile. The corners are the quarters of a disc as wide as two radii.
    const int r = std::min(static_cast<int>(std::lround(radius)), std::min(rect.w, rect.h) / 2);
    SDL_Texture* disc = r > 0 ? mShapes->Get(ImageShape::Circle, 2 * r, 2 * r, 0.0f) : nullptr;
    // Leaves before the flush and the fills, so the caller's fallback starts from an untouched
    // picture.
    if (r > 0 && !disc) return false;
    FlushShapes();
    const SDL_Rect cross[3] = {{rect.x + r, rect.y, rect.w - 2 * r, rect.h},
                               {rect.x, rect.y + r, r, rect.h - 2 * r},
                               {rect.x + rect.w - r, rect.y + r, r, rect.h - 2 * r}};
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(mRenderer, colour.r, colour.g, colour.b, 255);
    // With r at 0 the first rectangle is already the whole shape and the side strips have no
    // width.
    SDL_RenderFillRects(mRenderer, cross, r > 0 ? 3 : 1);
    if (r == 0) return true;
    const int right = rect.x + rect.w - r;
    const int bottom = rect.y + rect.h - r;
    // Each corner takes the matching quarter of the disc. The four share a texture and mode, so
    // they join one batch, and they touch the fills without overlapping them.
    AppendPixelRect(disc, SDL_BLENDMODE_BLEND, {rect.x, rect.y, r, r}, {0.0f, 0.0f, 0.5f, 0.5f}, colour);
    AppendPixelRect(disc, SDL_BLENDMODE_BLEND, {right, rect.y, r, r}, {0.5f, 0.0f, 0.5f, 0.5f}, colour);
    AppendPixelRect(disc, SDL_BLENDMODE_BLEND, {rect.x, bottom, r, r}, {0.0f, 0.5f, 0.5f, 0.5f}, colour);
    AppendPixelRect(disc, SDL_BLENDMODE_BLEND, {right, bottom, r, r}, {0.5f, 0.5f, 0.5f, 0.5f}, colour);
    return true;
}

// Adds an axis-aligned rectangle as two triangles with whole-pixel edges. uv holds the start and
// extent as fractions of the texture, and the vertex colour tints the mask.
void SdlRenderer::AppendPixelRect(SDL_Texture* texture, int blend, const SDL_Rect& rect, const SDL_FRect& uv,
                                  SDL_Color colour) {
    UseBatch(texture, blend);
    const float left = static_cast<float>(rect.x);
    const float top = static_cast<float>(rect.y);
    const float right = static_cast<float>(rect.x + rect.w);
    const float bottom = static_cast<float>(rect.y + rect.h);
    const float u1 = uv.x + uv.w;
    const float v1 = uv.y + uv.h;
    mBatch->vertices.insert(mBatch->vertices.end(), {{{left, top}, colour, {uv.x, uv.y}},
                                                     {{right, top}, colour, {u1, uv.y}},
                                                     {{right, bottom}, colour, {u1, v1}},
                                                     {{left, top}, colour, {uv.x, uv.y}},
                                                     {{right, bottom}, colour, {u1, v1}},
                                                     {{left, bottom}, colour, {uv.x, v1}}});
}

// Unlike AppendPixelRect, this maps all four corners through the transform without rounding, so it
// also serves rotated, skewed and mirrored nodes.
void SdlRenderer::AppendQuad(SDL_Texture* texture, int blend, const DrawCommand& command,
                             const Letterbox& letterbox) {
    UseBatch(texture, blend);
    const Affine2& t = command.transform;
    const Vec2 size = command.size;
    // The picture's rows run downwards, the node's y upwards.
    const SDL_FPoint topLeft = ToWindow(letterbox, t.Apply({0.0f, size.y}));
    const SDL_FPoint topRight = ToWindow(letterbox, t.Apply(size));
    const SDL_FPoint bottomRight = ToWindow(letterbox, t.Apply({size.x, 0.0f}));
    const SDL_FPoint bottomLeft = ToWindow(letterbox, t.Apply({0.0f, 0.0f}));
    const SDL_Color c = ToSdl(command.color);
    mBatch->vertices.insert(mBatch->vertices.end(), {{topLeft, c, {0.0f, 0.0f}},
                                                     {topRight, c, {1.0f, 0.0f}},
                                                     {bottomRight, c, {1.0f, 1.0f}},
                                                     {topLeft, c, {0.0f, 0.0f}},
                                                     {bottomRight, c, {1.0f, 1.0f}},
                                                     {bottomLeft, c, {0.0f, 1.0f}}});
}

void SdlRenderer::DrawSprite(const DrawCommand& command, const Letterbox& letterbox) {
    SDL_Texture* texture = mSprites->Get(command.sprite);
    // A sprite without a texture draws nothing; it does not fall back to the command's shape.
    if (!texture) return;
    AppendQuad(texture, command.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND,
               command, letterbox);
}

void SdlRenderer::FlushShapes() {
    std::vector<SDL_Vertex>& vertices = mBatch->vertices;
    if (vertices.empty()) return;
    // SDL takes the blend mode for geometry from the texture if there is one, else from the
    // renderer's draw state. It is set at each flush because direct fills change that draw state
    // in between.
    if (mBatch->texture) {
        SDL_SetTextureBlendMode(mBatch->texture, mBatch->blend);
    } else {
        SDL_SetRenderDrawBlendMode(mRenderer, mBatch->blend);
    }
    SDL_RenderGeometry(mRenderer, mBatch->texture, vertices.data(), static_cast<int>(vertices.size()),
                       nullptr, 0);
    // Texture and mode stay as they are, so the next shape of the same kind continues without
    // another switch.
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

    // Undoes the rounding of pixelSize so layout follows the nominal size: font size 30 at 0.75
    // pixels per unit is 22.5, rasterised at 23, and 23 texels then span 30 units.
    const float unitsPerPixel = static_cast<float>(command.fontSize) / static_cast<float>(pixelSize);
    const Vec2 box{static_cast<float>(tex.width) * unitsPerPixel,
                   static_cast<float>(tex.height) * unitsPerPixel};
    // The space left around the text in local units. It is negative when the text is larger than
    // the node; centred text then sticks out equally on both sides.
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
    // One shift, of at most half a pixel each way, is applied to all four corners, so the quad
    // moves without changing size or angle.
    const float dy = std::round(corners[0].y) - corners[0].y;
    const SDL_Color colour = ToSdl(command.color);
    const SDL_FPoint uv[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) vertices[i] = {{corners[i].x + dx, corners[i].y + dy}, colour, uv[i]};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(mRenderer, tex.texture, vertices, 4, indices, 6);
}

}  // namespace engine
