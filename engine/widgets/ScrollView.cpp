#include "engine/widgets/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

float& On(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float On(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// How far content pulled overStretch past an end shows: less the further it is pulled, never a whole
// viewport.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    const float pulled = 1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f);
    return pulled * viewSize * (overStretch < 0.0f ? -1.0f : 1.0f);
}

// Critically damped approach of current to target that keeps its speed in velocity; never overshoots.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float next = target + (change + temp) * e;
    if ((target - current > 0.0f) == (next > target)) {
        next = target;
        velocity = 0.0f;
    }
    return next;
}

// Below this a speed (units per second) counts as none, so motion ends.
constexpr float kStopSpeed = 1.0f;

}  // namespace

ScrollView::ListenerId ScrollView::AddValueChangedListener(ValueChangedListener listener) {
    const ListenerId id = mNextId++;
    mListeners.push_back({id, std::move(listener)});
    return id;
}

bool ScrollView::RemoveValueChangedListener(ListenerId id) {
    auto it = std::find_if(mListeners.begin(), mListeners.end(), [id](const Entry& e) { return e.id == id; });
    if (it == mListeners.end()) return false;
    mListeners.erase(it);
    return true;
}

ScrollView::Bounds ScrollView::ViewBounds() const {
    const RectTransform& t = GetNode().Transform();
    return {t.RectMin(), t.RectMin() + t.Size()};
}

ScrollView::Bounds ScrollView::ContentBounds() const {
    if (!content) return ViewBounds();
    const RectTransform& c = content->Transform();
    const Vec2 scale = c.localScale;
    const Vec2 rectMin = c.RectMin();
    Vec2 min{c.localPosition.x + rectMin.x * scale.x, c.localPosition.y + rectMin.y * scale.y};
    Vec2 size{c.Size().x * scale.x, c.Size().y * scale.y};
    const Vec2 view = ViewportSize();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = On(view, axis) - On(size, axis);
        if (excess <= 0.0f) continue;
        // Grown about the pivot, so content smaller than the viewport rests where its pivot says.
        On(min, axis) -= excess * On(c.pivot, axis);
        On(size, axis) = On(view, axis);
    }
    return {min, min + size};
}

Vec2 ScrollView::ViewportSize() const {
    return GetNode().Transform().Size();
}

Vec2 ScrollView::ContentSize() const {
    if (!content) return {};
    const RectTransform& c = content->Transform();
    return {c.Size().x * c.localScale.x, c.Size().y * c.localScale.y};
}

Vec2 ScrollView::OutOfBounds(Vec2 delta) const {
    const Bounds view = ViewBounds();
    Bounds moved = ContentBounds();
    moved.min += delta;
    moved.max += delta;
    Vec2 offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (!Scrolls(axis)) continue;
        if (On(moved.min, axis) > On(view.min, axis)) {
            On(offset, axis) = On(view.min, axis) - On(moved.min, axis);
        } else if (On(moved.max, axis) < On(view.max, axis)) {
            On(offset, axis) = On(view.max, axis) - On(moved.max, axis);
        }
    }
    return offset;
}

Vec2 ScrollView::NormalizedPosition() const {
    const Bounds view = ViewBounds();
    const Bounds box = ContentBounds();
    Vec2 normalized;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden =
            (On(box.max, axis) - On(box.min, axis)) - (On(view.max, axis) - On(view.min, axis));
        if (hidden <= 0.0f) continue;
        On(normalized, axis) = (On(view.min, axis) - On(box.min, axis)) / hidden;
    }
    return normalized;
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    if (!content) return;
    const Bounds view = ViewBounds();
    const Bounds box = ContentBounds();
    Vec2 target = content->Transform().localPosition;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden =
            (On(box.max, axis) - On(box.min, axis)) - (On(view.max, axis) - On(view.min, axis));
        if (!Scrolls(axis) || hidden <= 0.0f) continue;
        const float wantedMin = On(view.min, axis) - std::clamp(On(position, axis), 0.0f, 1.0f) * hidden;
        On(target, axis) += wantedMin - On(box.min, axis);
    }
    SetContentPosition(target);
}

void ScrollView::SetContentPosition(Vec2 position) {
    Vec2& current = content->Transform().localPosition;
    if (current == position) return;
    current = position;
    Notify();
}

void ScrollView::Notify() {
    if (mListeners.empty()) return;
    const Vec2 normalized = NormalizedPosition();
    // A listener may add or remove listeners: walk a snapshot of the ids and look each one up again. The
    // snapshot's buffer is kept for the next move, so scrolling allocates nothing (a nested move makes its
    // own).
    std::vector<ListenerId> ids;
    ids.swap(mNotifyIds);
    ids.clear();
    for (const Entry& e : mListeners) ids.push_back(e.id);
    for (ListenerId id : ids) {
        auto it =
            std::find_if(mListeners.begin(), mListeners.end(), [id](const Entry& e) { return e.id == id; });
        if (it == mListeners.end()) continue;
        ValueChangedListener listener = it->listener;
        if (listener) listener(normalized);
    }
    if (ids.capacity() > mNotifyIds.capacity()) ids.swap(mNotifyIds);
}

void ScrollView::OnPointerDown(const PointerEvent& e) {
    if (!content || !(horizontal || vertical)) return;
    mDragging = true;
    mVelocity = {};
    mPointerStart = GetNode().Transform().WorldToLocal(e.position);
    mContentStart = content->Transform().localPosition;
}

void ScrollView::OnDrag(const PointerEvent& e) {
    if (!mDragging || !content) return;
    const Vec2 current = content->Transform().localPosition;
    const Vec2 pointer = GetNode().Transform().WorldToLocal(e.position);
    Vec2 position = mContentStart + (pointer - mPointerStart);
    for (int axis = 0; axis < 2; ++axis) {
        if (!Scrolls(axis)) On(position, axis) = On(current, axis);
    }
    // Past an end the content follows the finger less and less.
    const Vec2 offset = OutOfBounds(position - current);
    const Vec2 view = ViewportSize();
    for (int axis = 0; axis < 2; ++axis) {
        if (On(offset, axis) == 0.0f) continue;
        On(position, axis) += On(offset, axis) - RubberDelta(On(offset, axis), On(view, axis));
    }
    SetContentPosition(position);
}

void ScrollView::OnPointerUp(const PointerEvent&) {
    mDragging = false;
}

bool ScrollView::OnWheel(const WheelEvent& e) {
    if (!content || !(horizontal || vertical)) return false;
    Vec2 step{-e.delta.x, -e.delta.y};
    // A plain wheel turns a sideways list too: away from the player goes back towards its start.
    if (horizontal && !vertical && step.x == 0.0f) step.x = e.delta.y;
    if (vertical && !horizontal && step.y == 0.0f) step.y = e.delta.x;
    Vec2 position = content->Transform().localPosition;
    for (int axis = 0; axis < 2; ++axis) {
        if (Scrolls(axis)) On(position, axis) += On(step, axis) * wheelSensitivity;
    }
    // The wheel stops at the ends: there is no finger to let go of a stretch.
    position += OutOfBounds(position - content->Transform().localPosition);
    mVelocity = {};
    SetContentPosition(position);
    return true;
}

void ScrollView::OnDisable() {
    mDragging = false;
    mVelocity = {};
}

void ScrollView::Update() {
    if (!content) return;
    const float dt = Time::UnscaledDeltaTime();
    if (dt <= 0.0f) return;
    Vec2 position = content->Transform().localPosition;
    if (!mDragging) {
        const Vec2 offset = OutOfBounds({});
        for (int axis = 0; axis < 2; ++axis) {
            float& speed = On(mVelocity, axis);
            if (!Scrolls(axis)) {
                speed = 0.0f;
            } else if (On(offset, axis) != 0.0f) {
                const float rest = On(position, axis) + On(offset, axis);
                On(position, axis) = SmoothDamp(On(position, axis), rest, speed, elasticity, dt);
                // Slower than this it is a fraction of a unit away: it arrives.
                if (std::abs(speed) < kStopSpeed) {
                    speed = 0.0f;
                    On(position, axis) = rest;
                }
            } else if (inertia) {
                speed *= std::pow(decelerationRate, dt);
                if (std::abs(speed) < kStopSpeed) speed = 0.0f;
                On(position, axis) += speed * dt;
            } else {
                speed = 0.0f;
            }
        }
        SetContentPosition(position);
    } else if (inertia) {
        // The finger's speed, smoothed over about a tenth of a second, is what a release hands to coasting.
        const Vec2 fingerVelocity = (position - mPreviousPosition) / dt;
        const float blend = std::min(1.0f, dt * 10.0f);
        mVelocity = mVelocity + (fingerVelocity - mVelocity) * blend;
    }
    mPreviousPosition = content->Transform().localPosition;
}

}  // namespace engine
