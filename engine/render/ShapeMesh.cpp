/*
 * Turns a draw command into a flat list of triangle vertices. AppendShapeTriangles picks a builder
 * by shape; each builder lays out points in the command's local box, from (0, 0) to size, and
 * passes them through the transform as it emits them. Curved outlines first get a segment count
 * from their length in window pixels, and the rounded rectangle and ellipse then share AppendFan.
 */
#include "engine/render/ShapeMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float PI = std::numbers::pi_v<float>;

// About one segment per three pixels of arc keeps curves smooth without flooding small shapes.
int SegmentsFor(float arcLengthPixels, int minimum, int maximum) {
    // An arc of 100 pixels gives 34 segments. The minimum keeps tiny curves from collapsing, and
    // the maximum bounds the vertex count.
    return std::clamp(static_cast<int>(std::ceil(arcLengthPixels / 3.0f)), minimum, maximum);
}

// The outline must be visible from centre in every direction, as the convex outlines here are. The
// modulo joins the last point to the first, so n points give n triangles and callers must not
// repeat the first point to close the loop.
void AppendFan(const Affine2& t, Vec2 centre, const std::vector<Vec2>& outline, std::vector<Vec2>& out) {
    const Vec2 c = t.Apply(centre);
    for (std::size_t i = 0; i < outline.size(); ++i) {
        out.push_back(c);
        out.push_back(t.Apply(outline[i]));
        out.push_back(t.Apply(outline[(i + 1) % outline.size()]));
    }
}

void AppendRect(const Affine2& t, Vec2 size, std::vector<Vec2>& out) {
    const Vec2 a = t.Apply({0.0f, 0.0f});
    const Vec2 b = t.Apply({size.x, 0.0f});
    const Vec2 c = t.Apply(size);
    const Vec2 d = t.Apply({0.0f, size.y});
    // Two triangles share the diagonal from a to c.
    out.insert(out.end(), {a, b, c, a, c, d});
}

// Counter-clockwise from the lower-right corner's arc; each corner is a quarter circle.
void AppendRoundedRect(const Affine2& t, Vec2 size, float radius, float pixelsPerUnit,
                       std::vector<Vec2>& out) {
    // A quarter arc is radius times PI / 2 long: a radius of 20 at one pixel per unit is about
    // 31.4 pixels, hence 11 segments.
    const int segments = SegmentsFor(radius * pixelsPerUnit * PI * 0.5f, 2, 16);
    // The order must match the start angles below, which begin at -90 degrees and advance by 90
    // for each corner.
    const Vec2 centres[4] = {{size.x - radius, radius},
                             {size.x - radius, size.y - radius},
                             {radius, size.y - radius},
                             {radius, radius}};
    std::vector<Vec2> outline;
    outline.reserve(static_cast<std::size_t>(4 * (segments + 1)));
    for (int corner = 0; corner < 4; ++corner) {
        const float start = -PI * 0.5f + static_cast<float>(corner) * PI * 0.5f;
        // Both ends of each arc are included; the straight sides come from joining one arc's last
        // point to the next arc's first.
        for (int i = 0; i <= segments; ++i) {
            const float angle = start + PI * 0.5f * static_cast<float>(i) / static_cast<float>(segments);
            outline.push_back(centres[corner] + Vec2{std::cos(angle), std::sin(angle)} * radius);
        }
    }
    AppendFan(t, size * 0.5f, outline, out);
}

void AppendEllipse(const Affine2& t, Vec2 size, float pixelsPerUnit, std::vector<Vec2>& out) {
    const Vec2 radii = size * 0.5f;
    // This is exact for a circle and an estimate for other ellipses, which is enough to choose a
    // segment count. A 100 by 100 circle at scale 1 gives 105 segments.
    const float circumference = PI * (radii.x + radii.y) * pixelsPerUnit;
    const int segments = SegmentsFor(circumference, 12, 128);
    std::vector<Vec2> outline;
    outline.reserve(static_cast<std::size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        const float angle = 2.0f * PI * static_cast<float>(i) / static_cast<float>(segments);
        // The box starts at the origin, so radii is also its centre.
        outline.push_back(radii + Vec2{std::cos(angle) * radii.x, std::sin(angle) * radii.y});
    }
    AppendFan(t, radii, outline, out);
}

// A band between the rim and the rim pulled in by width, as quads between matching outline points.
void AppendRing(const Affine2& t, Vec2 size, float width, float pixelsPerUnit, std::vector<Vec2>& out) {
    const Vec2 outer = size * 0.5f;
    // A 20 by 20 ring of width 4 has radii 10 and 6. A width past the half-size stops at 0, so the
    // band closes up instead of turning inside out.
    const Vec2 inner{std::max(0.0f, outer.x - width), std::max(0.0f, outer.y - width)};
    // The count comes from the outer rim and serves both rims, so their points pair up by angle.
    const int segments = SegmentsFor(PI * (outer.x + outer.y) * pixelsPerUnit, 12, 128);
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2.0f * PI * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = 2.0f * PI * static_cast<float>(i + 1) / static_cast<float>(segments);
        const Vec2 d0{std::cos(a0), std::sin(a0)};
        const Vec2 d1{std::cos(a1), std::sin(a1)};
        const Vec2 o0 = t.Apply(outer + Vec2{d0.x * outer.x, d0.y * outer.y});
        const Vec2 o1 = t.Apply(outer + Vec2{d1.x * outer.x, d1.y * outer.y});
        const Vec2 i0 = t.Apply(outer + Vec2{d0.x * inner.x, d0.y * inner.y});
        const Vec2 i1 = t.Apply(outer + Vec2{d1.x * inner.x, d1.y * inner.y});
        out.insert(out.end(), {i0, o0, o1, i0, o1, i1});
    }
}

}  // namespace

// Appends without clearing, so one vector can gather several commands. A size that is zero or
// negative on either axis adds nothing.
void AppendShapeTriangles(const DrawCommand& command, float pixelsPerUnit, std::vector<Vec2>& triangles) {
    const Vec2 size = command.size;
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    const Affine2& t = command.transform;
    // The curve's apparent size depends on the node's scale as well as the window's.
    const float scale = pixelsPerUnit * std::max(t.axisX.Length(), t.axisY.Length());
    switch (command.shape) {
        case ImageShape::Rect:
            AppendRect(t, size, triangles);
            break;
        case ImageShape::RoundedRect: {
            // Half the shorter side is the limit at which corner arcs meet: a 100 by 30 box with
            // radius 40 uses 15.
            const float radius = std::min(command.cornerRadius, std::min(size.x, size.y) * 0.5f);
            if (radius <= 0.0f) {
                AppendRect(t, size, triangles);
            } else {
                AppendRoundedRect(t, size, radius, scale, triangles);
            }
            break;
        }
        // A Glow has the geometry of a Circle; its fade is not expressed in these points.
        case ImageShape::Circle:
        case ImageShape::Glow:
            AppendEllipse(t, size, scale, triangles);
            break;
        case ImageShape::Ring:
            AppendRing(t, size, command.cornerRadius, scale, triangles);
            break;
        case ImageShape::Triangle:
            // The base lies along y = 0 and the apex is centred at y = size.y.
            triangles.insert(triangles.end(), {t.Apply({0.0f, 0.0f}), t.Apply({size.x, 0.0f}),
                                               t.Apply({size.x * 0.5f, size.y})});
            break;
    }
}

}  // namespace engine
