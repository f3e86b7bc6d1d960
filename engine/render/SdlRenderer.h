#pragma once

#include <memory>

#include "engine/render/DrawList.h"
#include "engine/render/Letterbox.h"

struct SDL_Renderer;

namespace engine {

class SdlTextCache;

/// Rasterises draw lists with an SDL renderer: shapes as triangle geometry, text as cached textures.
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

    void DrawShape(const DrawCommand& command, const Letterbox& letterbox);
    void DrawText(const DrawCommand& command, const Letterbox& letterbox);
    void FlushShapes();

    SDL_Renderer* mRenderer;
    std::unique_ptr<SdlTextCache> mTexts;
    std::unique_ptr<Batch> mBatch;
};

}  // namespace engine
