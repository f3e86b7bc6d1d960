#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

/// The coverage of a curved shape filling a width × height pixel box, one alpha byte a pixel, rows from
/// the top. A pixel is covered when its centre is inside the outline: the same rule the triangle
/// rasteriser follows, so a mask drawn in place matches the triangles up to the pixels the outline grazes.
/// radius is the corner radius of a RoundedRect or the thickness of a Ring, in pixels. A Glow fades
/// linearly from opaque at its centre to nothing at its rim.
struct ShapeMask {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;

    /// Shapes whose outline is curved: Rect and Triangle are cheaper as triangles and are not masks.
    static bool Curved(ImageShape shape);
    static ShapeMask Of(ImageShape shape, int width, int height, float radius);
};

}  // namespace engine
