#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "content/ObtainedItemsView.h"
#include "engine/input/PointerHandler.h"
#include "engine/routine/Routine.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace rebound {

/// The popup that announces obtained items and gems, one queued entry (sprite, count) per tap: the
/// entry's picture above "X" + its count, over a dimmed screen. It is not
/// a layer of the layer stack: it shows and hides itself on a canvas of its own, drawn above every screen,
/// since the sign-in screen, the shop and the settlement grant through it as well as the game.
class ObtainItemDialog : public engine::PointerHandler, public ObtainedItemsView {
public:
    static constexpr std::string_view SPRITE_FOLDER = "BrickGame/UIres/";
    /// Above every screen and dialog canvas.
    static constexpr int SORTING_ORDER = 900;

    /// Builds the popup, hidden, under parent (which must sit at the canvas origin, as the scene root's
    /// "Canvas" does): a dimming tap area, the icon, the count text and the click effect.
    static ObtainItemDialog& Create(engine::Node& parent);
    /// The popup of the scene that node belongs to, wherever in it the popup was built; null when none.
    static ObtainItemDialog* Find(engine::Node& node);

    /// Queues an entry.
    void SetItems(std::string icon, int num);
    /// Shows the popup with the next entry and keeps onClose, to run once after the last entry (at once
    /// when nothing is queued); with a closeDelay above 0 the next entry follows by itself after that many
    /// seconds, once. While the popup is showing this does nothing: the new entry waits its turn, onClose
    /// and closeDelay are dropped.
    void ShowDialog(std::function<void()> onClose, float closeDelay);
    /// What a tap does: the next entry, or, with none left, hide and run the close action.
    void ShowNext();

    /// Queues the entry and shows the popup (the inventory's announcement).
    void ShowObtained(std::string_view icon, int num) override;

    bool IsShowing() const;
    /// The sprite path of the entry on show, "BrickGame/UIres/" + its sprite name.
    const std::string& IconSprite() const { return mIconSprite; }
    std::size_t QueuedCount() const { return mQueue.size(); }

    void OnPointerUp(const engine::PointerEvent& event) override;
    void OnDisable() override;

    engine::Image* m_Icon = nullptr;
    engine::Text* m_CountText = nullptr;
    engine::Node* m_ClickEffect = nullptr;

private:
    /// The entry's picture on the icon; a missing picture shows the default one (logged).
    void ShowIcon();
    engine::Routine CloseDelayRoutine(float seconds);
    void StopTimer();

    std::deque<std::pair<std::string, int>> mQueue;
    std::function<void()> mOnClose;
    engine::RoutineHandle mTimer;
    std::string mIconSprite;
};

}  // namespace rebound
