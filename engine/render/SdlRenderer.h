#pragma once

#include <memory>

#include "engine/render/DrawList.h"
#include "engine/render/Letterbox.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;
struct SDL_Color;

namespace engine {

class ShapeTextureCache;
class SdlTextCache;
class SpriteCache;

/// Rasterises draw lists with an SDL renderer: curved shapes, text and sprites as cached textures,
/// rectangles, triangles and what is too large to keep as triangle geometry.
class SdlRenderer {
public:
    /// renderer is borrowed and must outlive this object.
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    /// Clears the whole output to black (the bars beside the canvas) and draws list through letterbox.
    /// Does not present.
    void Draw(const DrawList& list, const Letterbox& letterbox);

private:
    struct Batch;

    /// True when command is an opaque rectangle that hides every pixel of the output.
    bool CoversOutput(const DrawCommand& command, const Letterbox& letterbox) const;
    void DrawShape(const DrawCommand& command, const Letterbox& letterbox);
    /// False when the shape has no texture (too large, or stretched unevenly) and needs triangles.
    bool DrawCachedShape(const DrawCommand& command, const Letterbox& letterbox);
    void DrawSprite(const DrawCommand& command, const Letterbox& letterbox);
    /// An unturned opaque rounded rectangle covering rect (window pixels): fills and four masked corners.
    bool DrawOpaqueRoundedRect(const SDL_Rect& rect, float radius, SDL_Color colour);
    /// Adds a whole-pixel rectangle of the window showing the uv part (0..1) of texture.
    void AppendPixelRect(SDL_Texture* texture, int blend, const SDL_Rect& rect, const SDL_FRect& uv,
                         SDL_Color colour);
    /// Adds the command's rectangle to the batch as a quad showing all of texture.
    void AppendQuad(SDL_Texture* texture, int blend, const DrawCommand& command, const Letterbox& letterbox);
    void DrawText(const DrawCommand& command, const Letterbox& letterbox);
    /// Flushes the batch when the next geometry needs another texture (null: none) or SDL blend mode.
    void UseBatch(SDL_Texture* texture, int blend);
    void FlushShapes();

    SDL_Renderer* mRenderer;
    std::unique_ptr<SdlTextCache> mTexts;
    std::unique_ptr<SpriteCache> mSprites;
    std::unique_ptr<ShapeTextureCache> mShapes;
    std::unique_ptr<Batch> mBatch;
};

}  // namespace engine
