#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/input/PointerHandler.h"

namespace engine {

class Node;

/// A viewport (this node's rectangle) over a content node, its child, that the player drags, flicks and
/// wheels through as phone lists behave: a flick coasts on and slows down, content pulled past an end
/// stretches less than the finger moves and springs back when let go. The normalised position runs from
/// 0 to 1 on each scrolling axis: x 0 shows the content's left edge, y 1 its top edge. Content smaller
/// than the viewport on an axis rests where its pivot puts it (a top pivot: at the top).
/// The scroll view moves the content by its local position and expects it unrotated.
class ScrollView : public PointerHandler {
public:
    using ValueChangedListener = std::function<void(Vec2 normalizedPosition)>;
    using ListenerId = std::uint64_t;

    /// The node that moves; a child of this node. Set it before the first frame.
    Node* content = nullptr;
    bool horizontal = false;
    bool vertical = true;
    /// A flick keeps moving after the release.
    bool inertia = true;
    /// The share of its speed a coasting flick keeps after one second.
    float decelerationRate = 0.135f;
    /// About the seconds content pulled past an end takes to spring back.
    float elasticity = 0.1f;
    /// Canvas units one wheel notch scrolls.
    float wheelSensitivity = 80.0f;

    /// Called after every change of the content's position made by the scroll view, in order of adding.
    ListenerId AddValueChangedListener(ValueChangedListener listener);
    bool RemoveValueChangedListener(ListenerId id);

    Vec2 NormalizedPosition() const;
    /// Moves the content so that it shows position (each axis clamped to 0…1; axes that do not scroll, or
    /// whose content fits the viewport, stay).
    void SetNormalizedPosition(Vec2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, NormalizedPosition().y}); }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({NormalizedPosition().x, y}); }

    /// Canvas units per second of the coasting content.
    Vec2 Velocity() const { return mVelocity; }
    void SetVelocity(Vec2 velocity) { mVelocity = velocity; }
    void StopMovement() { mVelocity = {}; }
    bool IsDragging() const { return mDragging; }

    Vec2 ViewportSize() const;
    Vec2 ContentSize() const;

    bool ClaimsDrags() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerCancel() override { mDragging = false; }
    bool OnWheel(const WheelEvent& e) override;
    void OnDisable() override;
    /// Coasting and springing back, in real time so that a paused game still scrolls.
    void Update() override;

private:
    struct Bounds {
        Vec2 min;
        Vec2 max;
    };
    struct Entry {
        ListenerId id;
        ValueChangedListener listener;
    };

    /// The content's rectangle in this node's space, grown to the viewport's size where it is smaller.
    Bounds ContentBounds() const;
    Bounds ViewBounds() const;
    /// What must be added to the content's position, after it moved by delta, to bring it back in bounds.
    Vec2 OutOfBounds(Vec2 delta) const;
    bool Scrolls(int axis) const { return axis == 0 ? horizontal : vertical; }
    void SetContentPosition(Vec2 position);
    void Notify();

    std::vector<Entry> mListeners;
    ListenerId mNextId = 1;
    std::vector<ListenerId> mNotifyIds;
    Vec2 mVelocity;
    Vec2 mPointerStart;
    Vec2 mContentStart;
    Vec2 mPreviousPosition;
    bool mDragging = false;
};

}  // namespace engine
