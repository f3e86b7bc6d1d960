#include "engine/core/RectTransform.h"

#include <cmath>
#include <numbers>

#include "engine/core/Node.h"

namespace engine {
namespace {

Vec2 Rotate(Vec2 v, float degrees) {
    if (degrees == 0.0f) return v;
    const float rad = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(rad);
    const float s = std::sin(rad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Scaling by one, the usual case, changes no bit, so it is skipped like a rotation by zero: the physics
// world walks these chains at every step.
Vec2 Scale(Vec2 v, Vec2 scale) {
    return {scale.x == 1.0f ? v.x : v.x * scale.x, scale.y == 1.0f ? v.y : v.y * scale.y};
}

float Unscale(float v, float scale) {
    if (scale == 1.0f) return v;
    return scale != 0.0f ? v / scale : 0.0f;
}

}  // namespace

Vec2 RectTransform::Size() const {
    const Node* parent = mOwner.Parent();
    if (!parent) return sizeDelta;
    const Vec2 parentSize = parent->Transform().Size();
    return {parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
            parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

void RectTransform::SetSize(Vec2 size) {
    const Vec2 current = Size();
    sizeDelta += size - current;
}

Vec2 RectTransform::AnchorReference() const {
    const Node* parent = mOwner.Parent();
    if (!parent) return {};
    const RectTransform& p = parent->Transform();
    const Vec2 parentSize = p.Size();
    // The reference point is where the pivot would sit on the anchor span, measured from the parent's pivot.
    const Vec2 anchorLow{anchorMin.x * parentSize.x, anchorMin.y * parentSize.y};
    const Vec2 anchorHigh{anchorMax.x * parentSize.x, anchorMax.y * parentSize.y};
    const Vec2 reference{anchorLow.x + (anchorHigh.x - anchorLow.x) * pivot.x,
                         anchorLow.y + (anchorHigh.y - anchorLow.y) * pivot.y};
    return reference + p.RectMin();
}

Vec2 RectTransform::AnchoredPosition() const {
    return localPosition - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vec2 anchored) {
    localPosition = anchored + AnchorReference();
}

Vec2 RectTransform::ToParentSpace(Vec2 p, Vec2 position, Vec2 scale, float rotation) {
    return Rotate(Scale(p, scale), rotation) + position;
}

Vec2 RectTransform::FromParentSpace(Vec2 p, Vec2 position, Vec2 scale, float rotation) {
    p = Rotate(p - position, -rotation);
    return {Unscale(p.x, scale.x), Unscale(p.y, scale.y)};
}

Vec2 RectTransform::LocalToWorld(Vec2 local) const {
    const Vec2 p = ToParentSpace(local, localPosition, localScale, localRotation);
    const Node* parent = mOwner.Parent();
    return parent ? parent->Transform().LocalToWorld(p) : p;
}

Vec2 RectTransform::WorldToLocal(Vec2 world) const {
    const Node* parent = mOwner.Parent();
    const Vec2 p = parent ? parent->Transform().WorldToLocal(world) : world;
    return FromParentSpace(p, localPosition, localScale, localRotation);
}

void RectTransform::SetWorldPosition(Vec2 world) {
    const Node* parent = mOwner.Parent();
    localPosition = parent ? parent->Transform().WorldToLocal(world) : world;
}

Vec2 RectTransform::LossyScale() const {
    const Node* parent = mOwner.Parent();
    Vec2 scale = localScale;
    if (parent) {
        const Vec2 ps = parent->Transform().LossyScale();
        scale = {scale.x * ps.x, scale.y * ps.y};
    }
    return scale;
}

float RectTransform::WorldRotation() const {
    const Node* parent = mOwner.Parent();
    return localRotation + (parent ? parent->Transform().WorldRotation() : 0.0f);
}

Pose2D RectTransform::WorldPose() const {
    Pose2D pose;
    pose.rotation = Compose(pose.position);
    return pose;
}

float RectTransform::Compose(Vec2& p) const {
    p = ToParentSpace(p, localPosition, localScale, localRotation);
    const Node* parent = mOwner.Parent();
    return localRotation + (parent ? parent->Transform().Compose(p) : 0.0f);
}

Vec2 RectTransform::RectMin() const {
    const Vec2 size = Size();
    return {-pivot.x * size.x, -pivot.y * size.y};
}

}  // namespace engine
