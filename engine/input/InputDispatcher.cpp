#include "engine/input/InputDispatcher.h"

#include "engine/core/Node.h"
#include "engine/input/PointerHandler.h"
#include "engine/render/DrawList.h"

namespace engine {
namespace {

bool RectContains(const Node& node, Vec2 canvasPoint) {
    const RectTransform& t = node.Transform();
    const Vec2 local = t.WorldToLocal(canvasPoint) - t.RectMin();
    const Vec2 size = t.Size();
    return local.x >= 0.0f && local.y >= 0.0f && local.x < size.x && local.y < size.y;
}

PointerHandler* EnabledHandler(const Node& node) {
    for (const auto& component : node.Components()) {
        auto* handler = dynamic_cast<PointerHandler*>(component.get());
        if (handler && handler->Enabled()) return handler;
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
                if (PointerHandler* handler = CapturedHandler(root))
                    handler->OnDrag({event.position, mPressPosition});
                break;
            case InputKind::PointerUp:
                if (PointerHandler* handler = CapturedHandler(root)) {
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
        }
    }
}

void InputDispatcher::Press(Node& root, const InputEvent& event) {
    mCaptured = nullptr;
    mPressPosition = event.position;
    const std::vector<Node*> nodes = NodesInDrawOrder(root);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        PointerHandler* handler = EnabledHandler(**it);
        if (!handler || !RectContains(**it, event.position)) continue;
        mCaptured = handler;
        mCapturedSerial = handler->mSerial;
        handler->OnPointerDown({event.position, mPressPosition});
        return;
    }
}

PointerHandler* InputDispatcher::CapturedHandler(Node& root) {
    if (!mCaptured) return nullptr;
    // Only a live handler found in the tree is used; the serial rules out a newcomer at a reused address.
    for (Node* node : NodesInDrawOrder(root)) {
        for (const auto& component : node->Components()) {
            if (component.get() != mCaptured) continue;
            auto* handler = dynamic_cast<PointerHandler*>(component.get());
            if (handler && handler->mSerial == mCapturedSerial && handler->Enabled()) return handler;
        }
    }
    mCaptured = nullptr;
    return nullptr;
}

}  // namespace engine
