/*
 * Computes a shape's alpha bytes on the CPU by testing each pixel centre against an outline that
 * fills the box. Of sizes the buffer, derives the radii once, then walks the rows with a single
 * output pointer. The helpers answer the geometric question for one point, and Curved tells
 * callers which shapes gain from a mask.
 */
#include "engine/render/ShapeMask.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Squared distance of a pixel centre from the centre of an ellipse with radii rx, ry, in units of the radii.
float EllipseDistanceSquared(float px, float py, float cx, float cy, float rx, float ry) {
    // The value 2 lies beyond the rim at 1, and the early return also avoids dividing by zero.
    if (rx <= 0.0f || ry <= 0.0f) return 2.0f;  // a degenerate ellipse covers nothing
    const float dx = (px - cx) / rx;
    const float dy = (py - cy) / ry;
    return dx * dx + dy * dy;
}

// r must not exceed half of w or h, or the clamp bounds would cross; Of ensures this. With a 10 by
// 10 box and r 4, the pixel centre (0.5, 0.5) clamps to (4, 4) and 24.5 > 16 leaves it out, while
// (0.5, 5.5) gives 12.25 and is in.
bool InRoundedRect(float px, float py, float w, float h, float r) {
    // Only the corner squares are cut: there the point must lie within r of the corner's centre.
    const float cx = std::clamp(px, r, w - r);
    const float cy = std::clamp(py, r, h - r);
    const float dx = px - cx;
    const float dy = py - cy;
    return dx * dx + dy * dy <= r * r;
}

}  // namespace

bool ShapeMask::Curved(ImageShape shape) {
    switch (shape) {
        case ImageShape::RoundedRect:
        case ImageShape::Circle:
        case ImageShape::Ring:
        case ImageShape::Glow:
            return true;
        case ImageShape::Rect:
        case ImageShape::Triangle:
            return false;
    }
    return false;
}

ShapeMask ShapeMask::Of(ImageShape shape, int width, int height, float radius) {
    ShapeMask mask;
    // Negative sizes become 0, which leaves alpha empty and skips the loops.
    mask.width = std::max(0, width);
    mask.height = std::max(0, height);
    mask.alpha.assign(static_cast<std::size_t>(mask.width) * static_cast<std::size_t>(mask.height), 0);
    const float w = static_cast<float>(mask.width);
    const float h = static_cast<float>(mask.height);
    const float rx = w * 0.5f;
    const float ry = h * 0.5f;
    const float corner = std::clamp(radius, 0.0f, std::min(rx, ry));
    // A ring at least as thick as the half-size gets an inner radius of 0; the degenerate ellipse
    // then cuts no hole and the ring is a solid disc.
    const float innerX = std::max(0.0f, rx - radius);
    const float innerY = std::max(0.0f, ry - radius);
    std::uint8_t* out = mask.alpha.data();
    for (int y = 0; y < mask.height; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        for (int x = 0; x < mask.width; ++x, ++out) {
            const float px = static_cast<float>(x) + 0.5f;
            switch (shape) {
                case ImageShape::RoundedRect:
                    *out = InRoundedRect(px, py, w, h, corner) ? 255 : 0;
                    break;
                case ImageShape::Circle:
                    *out = EllipseDistanceSquared(px, py, rx, ry, rx, ry) <= 1.0f ? 255 : 0;
                    break;
                case ImageShape::Ring:
                    *out = EllipseDistanceSquared(px, py, rx, ry, rx, ry) <= 1.0f &&
                                   EllipseDistanceSquared(px, py, rx, ry, innerX, innerY) > 1.0f
                               ? 255
                               : 0;
                    break;
                case ImageShape::Glow: {
                    // In a 4 by 4 box the pixel centre (1.5, 1.5) is a quarter radius off on each
                    // axis, so d is about 0.354 and alpha 165.
                    const float d = std::sqrt(EllipseDistanceSquared(px, py, rx, ry, rx, ry));
                    *out = d < 1.0f ? static_cast<std::uint8_t>(std::lround((1.0f - d) * 255.0f)) : 0;
                    break;
                }
                case ImageShape::Rect:
                case ImageShape::Triangle:
                    *out = 255;
                    break;
            }
        }
    }
    return mask;
}

}  // namespace engine
