/*
 * Routes each event to a handler in the node tree or to one of the installed listeners. A press
 * hit-tests the tree and captures one handler; its drags and release then go to that handler
 * without another hit test, unless a drag past the threshold hands the press to an ancestor.
 * Callbacks may change the tree, so the captured pointer is checked again through CapturedHandler
 * before it is used after one.
 */
#include "engine/input/InputDispatcher.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/input/PointerHandler.h"
#include "engine/render/DrawList.h"

namespace engine {
namespace {

bool RectContains(const Node& node, Vec2 canvasPoint) {
    const RectTransform& t = node.Transform();
    // Measured from the rectangle's minimum corner, a hit runs from 0 up to but not including the
    // size: with a width of 100, x = 0 is inside and x = 100 is not.
    const Vec2 local = t.WorldToLocal(canvasPoint) - t.RectMin();
    const Vec2 size = t.Size();
    return local.x >= 0.0f && local.y >= 0.0f && local.x < size.x && local.y < size.y;
}

// The first enabled handler in component order stands for the node.
PointerHandler* EnabledHandler(const Node& node) {
    for (const auto& component : node.Components()) {
        auto* handler = dynamic_cast<PointerHandler*>(component.get());
        if (handler && handler->Enabled()) return handler;
    }
    return nullptr;
}

// A handler that drags from further out than the press's own handler takes the press over once it has
// really moved, so a list scrolls under the finger and the button where the finger landed does not click.
PointerHandler* DraggingAncestor(const PointerHandler& handler) {
    // Starts at the parent, so other handlers on the press's own node are no candidates, and the
    // nearest ancestor that claims drags wins.
    for (Node* n = handler.GetNode().Parent(); n; n = n->Parent()) {
        for (const auto& component : n->Components()) {
            auto* candidate = dynamic_cast<PointerHandler*>(component.get());
            if (candidate && candidate->IsActiveAndEnabled() && candidate->ClaimsDrags()) return candidate;
        }
    }
    return nullptr;
}

}  // namespace

void InputDispatcher::Dispatch(Node& root, std::span<const InputEvent> events) {
    for (const InputEvent& event : events) {
        switch (event.kind) {
            case InputKind::PointerDown:
                Press(root, event);
                break;
            case InputKind::PointerDrag:
                Drag(root, event);
                break;
            case InputKind::PointerUp:
                if (PointerHandler* handler = CapturedHandler(root)) {
                    // Cleared before the call, since OnPointerUp may destroy the handler.
                    mCaptured = nullptr;
                    handler->OnPointerUp({event.position, mPressPosition});
                }
                break;
            case InputKind::Key:
                if (mKeyListener) mKeyListener(event.key);
                break;
            case InputKind::Back:
                if (mBackListener) mBackListener();
                break;
            case InputKind::Wheel:
                Wheel(root, event);
                break;
            case InputKind::AppPause:
                AppPause();
                break;
            case InputKind::AppResume:
                AppResume();
                break;
        }
    }
}

void InputDispatcher::Press(Node& root, const InputEvent& event) {
    // Dropped first, so that a press that hits nothing leaves no handler to receive the drags
    // after it.
    mCaptured = nullptr;
    mPressPosition = event.position;
    const std::vector<Node*> nodes = NodesInDrawOrder(root);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        PointerHandler* handler = EnabledHandler(**it);
        if (!handler || !RectContains(**it, event.position)) continue;
        // Captured before the callback: if OnPointerDown destroys the node, its handle reports
        // that to the events that follow.
        Capture(*handler);
        handler->OnPointerDown({event.position, mPressPosition});
        return;
    }
}

void InputDispatcher::Capture(PointerHandler& handler) {
    mCaptured = &handler;
    mCapturedNode = NodeHandle(handler.GetNode());
}

void InputDispatcher::Drag(Node& root, const InputEvent& event) {
    PointerHandler* handler = CapturedHandler(root);
    if (!handler) return;
    // Measured from the press, not from the last drag: (100, 100) to (100, 124) is 24 and counts,
    // to (110, 110) is about 14.1 and does not.
    const bool moved = (event.position - mPressPosition).Length() >= DRAG_THRESHOLD;
    // A handler that claims drags keeps its press, which also prevents a second takeover once the
    // dragger holds it.
    if (moved && !handler->ClaimsDrags()) {
        if (PointerHandler* dragger = DraggingAncestor(*handler)) {
            Capture(*dragger);
            handler->OnPointerCancel();
            // The cancel may have taken the dragger away; it gets the press only while it is still there.
            handler = CapturedHandler(root);
            if (!handler) return;
            // The dragger is told the original press point, so the OnDrag below spans the whole
            // distance moved so far.
            handler->OnPointerDown({mPressPosition, mPressPosition});
            handler = CapturedHandler(root);
            if (!handler) return;
        }
    }
    handler->OnDrag({event.position, mPressPosition});
}

void InputDispatcher::Wheel(Node& root, const InputEvent& event) {
    const std::vector<Node*> nodes = NodesInDrawOrder(root);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (!EnabledHandler(**it) || !RectContains(**it, event.position)) continue;
        // The topmost handler under the pointer and then those around it, until one takes the turn.
        for (Node* n = *it; n; n = n->Parent()) {
            // Indexed, with the size read afresh each time, because OnWheel may change the
            // component list and so invalidate an iterator.
            for (std::size_t i = 0; i < n->Components().size(); ++i) {
                auto* handler = dynamic_cast<PointerHandler*>(n->Components()[i].get());
                if (handler && handler->IsActiveAndEnabled() &&
                    handler->OnWheel({event.position, event.delta}))
                    return;
            }
        }
        // A turn that nobody took ends here; handlers drawn below that are not ancestors of the
        // hit node are not asked.
        return;
    }
}

void InputDispatcher::AppPause() {
    // Minimising also takes the focus away: the second of the two is no news.
    if (mAppPaused) return;
    // The flag is set before the listener runs, so IsAppPaused() already answers true inside it.
    mAppPaused = true;
    mPausedAt = Time::RealTimeSinceStartup();
    if (mPauseListener) mPauseListener();
}

void InputDispatcher::AppResume() {
    if (!mAppPaused) return;
    mAppPaused = false;
    // Subtracted as doubles and narrowed afterwards, so a long uptime costs the difference no
    // precision: 1000.0 to 1030.5 reports 30.5.
    const float paused = static_cast<float>(Time::RealTimeSinceStartup() - mPausedAt);
    if (mResumeListener) mResumeListener(paused);
}

PointerHandler* InputDispatcher::CapturedHandler(Node& root) {
    if (!mCaptured) return nullptr;
    Node* node = mCapturedNode.Get();
    // The node is checked before mCaptured is dereferenced, as the node owns it. The root
    // comparison ends a press whose node has left the tree being dispatched to.
    if (node && &node->Root() == &root && mCaptured->IsActiveAndEnabled()) return mCaptured;
    mCaptured = nullptr;
    mCapturedNode.Reset();
    return nullptr;
}

}  // namespace engine
