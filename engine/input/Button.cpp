#include "engine/input/Button.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace engine {

Button::ListenerId Button::AddClickListener(ClickListener listener) {
    const ListenerId id = mNextId++;
    mListeners.push_back({id, std::move(listener)});
    return id;
}

bool Button::RemoveClickListener(ListenerId id) {
    auto it = std::find_if(mListeners.begin(), mListeners.end(), [id](const Entry& e) { return e.id == id; });
    if (it == mListeners.end()) return false;
    mListeners.erase(it);
    return true;
}

void Button::RemoveAllClickListeners() {
    mListeners.clear();
}

void Button::Click() {
    if (!interactable) return;
    // Listeners may change the list while they run: walk a snapshot of the ids, look each one up again, and
    // call a copy, so that a listener removing itself does not destroy the function that is running.
    std::vector<ListenerId> ids;
    ids.reserve(mListeners.size());
    for (const Entry& e : mListeners) ids.push_back(e.id);
    for (ListenerId id : ids) {
        auto it =
            std::find_if(mListeners.begin(), mListeners.end(), [id](const Entry& e) { return e.id == id; });
        if (it == mListeners.end()) continue;
        ClickListener listener = it->listener;
        if (listener) listener();
    }
}

void Button::OnPointerDown(const PointerEvent&) {
    mPressed = true;
}

void Button::OnPointerUp(const PointerEvent& e) {
    const bool wasPressed = mPressed;
    mPressed = false;
    if (wasPressed && Contains(e.position)) Click();
}

// A press that was interrupted by the button going away does not click when it comes back.
void Button::OnDisable() {
    mPressed = false;
}

bool Button::Contains(Vec2 canvasPoint) const {
    const RectTransform& t = GetNode().Transform();
    const Vec2 local = t.WorldToLocal(canvasPoint) - t.RectMin();
    const Vec2 size = t.Size();
    return local.x >= 0.0f && local.y >= 0.0f && local.x < size.x && local.y < size.y;
}

}  // namespace engine
