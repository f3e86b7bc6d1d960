#pragma once

#include <cmath>
#include <numbers>

#include "engine/core/Vec2.h"

namespace engine {

class Node;

/// A place in the root's (canvas) space: the position of a node's pivot and its rotation in degrees,
/// counter-clockwise.
struct Pose2D {
    Vec2 position;
    float rotation = 0.0f;
};

/// Position, scale, rotation and rectangle of a node relative to its parent, in canvas units.
/// The local position is that of the node's pivot relative to the parent's pivot; the anchored
/// position is the same point measured from the anchor reference point inside the parent's rectangle.
class RectTransform {
public:
    Vec2 localPosition;
    Vec2 localScale{1.0f, 1.0f};
    /// Degrees, counter-clockwise.
    float localRotation = 0.0f;
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    /// Size beyond the span between the anchors; with equal anchors it is the rectangle's size.
    Vec2 sizeDelta{100.0f, 100.0f};

    explicit RectTransform(Node& owner) : mOwner(owner) {}

    /// The rectangle's width and height, from the parent's size and the anchors.
    Vec2 Size() const;
    void SetSize(Vec2 size);

    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 anchored);

    /// Maps a point of this node's local space into the root's (canvas) space.
    Vec2 LocalToWorld(Vec2 local) const;
    Vec2 WorldToLocal(Vec2 world) const;
    Vec2 WorldPosition() const { return LocalToWorld({}); }
    void SetWorldPosition(Vec2 world);
    /// Product of the scales of this node and its ancestors.
    Vec2 LossyScale() const;
    float WorldRotation() const;
    /// WorldPosition() and WorldRotation() in one walk up the tree, bit for bit the same.
    Pose2D WorldPose() const;

    /// Lower-left corner of the rectangle in local space (relative to the pivot).
    Vec2 RectMin() const;

    /// One step of LocalToWorld: a point of a node's space in its parent's, for a node placed at position,
    /// scaled by scale and turned by rotation degrees. Code that keeps copies of the ancestors' values
    /// takes the same steps and gets the very bits that the walk up the tree gives. Inline, because the
    /// physics world takes these steps for every moving body at every step.
    static Vec2 ToParentSpace(Vec2 p, Vec2 position, Vec2 scale, float rotation) {
        return Rotate(Scale(p, scale), rotation) + position;
    }
    /// One step of WorldToLocal: a point of the parent's space in the node's.
    static Vec2 FromParentSpace(Vec2 p, Vec2 position, Vec2 scale, float rotation) {
        p = Rotate(p - position, -rotation);
        return {Unscale(p.x, scale.x), Unscale(p.y, scale.y)};
    }

private:
    static Vec2 Rotate(Vec2 v, float degrees) {
        if (degrees == 0.0f) return v;
        const float rad = degrees * std::numbers::pi_v<float> / 180.0f;
        const float c = std::cos(rad);
        const float s = std::sin(rad);
        return {v.x * c - v.y * s, v.x * s + v.y * c};
    }
    // Scaling by one, the usual case, changes no bit, so it is skipped like a rotation by zero.
    static Vec2 Scale(Vec2 v, Vec2 scale) {
        return {scale.x == 1.0f ? v.x : v.x * scale.x, scale.y == 1.0f ? v.y : v.y * scale.y};
    }
    static float Unscale(float v, float scale) {
        if (scale == 1.0f) return v;
        return scale != 0.0f ? v / scale : 0.0f;
    }

    Vec2 AnchorReference() const;
    /// Carries p from this node's space into the root's and returns the world rotation, with the very
    /// operations of LocalToWorld and WorldRotation in their order.
    float Compose(Vec2& p) const;

    Node& mOwner;
};

}  // namespace engine
