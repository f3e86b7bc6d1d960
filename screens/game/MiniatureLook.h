#pragma once

#include "engine/core/Color.h"
#include "engine/render/Image.h"

namespace rebound {

/// How a brick type is drawn in small (the level preview, the help's list of bricks): plain bricks as
/// tiles, arrows as triangles, the ball givers round, rays and bombs in their colours. Empty cells and
/// types without a look are fully transparent.
struct MiniatureLook {
    engine::Color color;
    engine::ImageShape shape;

    static MiniatureLook Of(int brickType);
};

}  // namespace rebound
