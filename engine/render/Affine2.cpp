/*
 * Finds a rectangle's mapping by sending its lower-left corner and the points one unit along each
 * axis through LocalToWorld.
 */
#include "engine/render/Affine2.h"

#include "engine/core/RectTransform.h"

namespace engine {

Affine2 Affine2::OfRect(const RectTransform& t) {
    const Vec2 min = t.RectMin();
    const Vec2 origin = t.LocalToWorld(min);
    return {origin, t.LocalToWorld(min + Vec2{1.0f, 0.0f}) - origin,
            t.LocalToWorld(min + Vec2{0.0f, 1.0f}) - origin};
}

}  // namespace engine
