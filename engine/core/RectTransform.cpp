/*
 * Works out a node's rectangle and its place in root space by recursion through the parents.
 * Nothing is cached, so a change to a field shows in the next query, at a cost that grows with the
 * node's depth.
 */
#include "engine/core/RectTransform.h"

#include "engine/core/Node.h"

namespace engine {

Vec2 RectTransform::Size() const {
    const Node* parent = mOwner.Parent();
    if (!parent) return sizeDelta;
    const Vec2 parentSize = parent->Transform().Size();
    // A parent 200 wide with anchors at 0.25 and 0.75 and a sizeDelta of 10 gives 200 * 0.5 + 10 =
    // 110.
    return {parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
            parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

void RectTransform::SetSize(Vec2 size) {
    const Vec2 current = Size();
    // The part that comes from the anchors is left alone, so only the difference goes into
    // sizeDelta: from 110 to 150 adds 40.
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
    // RectMin moves the origin from the parent's corner to its pivot: a stretched child with pivot
    // 0.25 in a parent 200 wide, pivot 0.5, gets 50 - 100 = -50.
    return reference + p.RectMin();
}

Vec2 RectTransform::AnchoredPosition() const {
    return localPosition - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vec2 anchored) {
    localPosition = anchored + AnchorReference();
}

Vec2 RectTransform::LocalToWorld(Vec2 local) const {
    const Vec2 p = ToParentSpace(local, localPosition, localScale, localRotation);
    const Node* parent = mOwner.Parent();
    return parent ? parent->Transform().LocalToWorld(p) : p;
}

Vec2 RectTransform::WorldToLocal(Vec2 world) const {
    const Node* parent = mOwner.Parent();
    // The ancestors' steps are undone first, root downwards, the reverse of LocalToWorld.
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
    // The rotation is summed as the recursion returns, root first, as in WorldRotation; float sums
    // taken in another order could round differently.
    return localRotation + (parent ? parent->Transform().Compose(p) : 0.0f);
}

Vec2 RectTransform::RectMin() const {
    const Vec2 size = Size();
    return {-pivot.x * size.x, -pivot.y * size.y};
}

}  // namespace engine
