#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/routine/Routine.h"
#include "ui/layers/Dialog.h"

namespace engine {
class Node;
}  // namespace engine

namespace rebound {

/// The box of a level gift: the reward rises out of it and "Btn_Get" takes it. When no more cash can be
/// paid today the player is told so before the dialog's close listener runs. Made for each gift.
class GiftDialog : public Dialog {
public:
    static constexpr std::string_view TEMPLATE = "UIRes/GiftDialog";
    /// The spaces stay together except after the comma, where the line breaks.
    static constexpr const char* NO_MORE_CASH_MESSAGE =
        "No\u00a0more\u00a0cash\u00a0is\u00a0available\u00a0today,\ncome\u00a0back\u00a0tomorrow.";
    static constexpr float REWARD_SHOW_DELAY = 0.3f;
    static constexpr float REWARD_MOVE_DELAY = 0.45f;
    static constexpr float REWARD_MOVE_SECONDS = 1.0f;
    static constexpr float HIDE_DELAY = 0.5f;

    /// Registers the template (once at start-up).
    static void Register();
    /// Opens an empty box over the current screen; none when one is open already.
    static GiftDialog* Open();

    /// Puts the reward in the box: its text on the cash look or on the other one, rising out of the box.
    void Init(const std::string& value, bool isCash, bool notifyOnceNoMoreCash);

    void OnClick(engine::Node& go) override;
    /// The gift is paid already: the back key takes it as "Btn_Get" does, so the listener always runs.
    void OnBackPressed() override { Take(); }

    /// Called once the box has gone (and the notice, if any, has been confirmed).
    std::function<void()> closeListener;

    /// The reward looks: index 0 for cash, 1 for any other reward; each with an "icon/num" text.
    std::array<engine::Node*, 2> m_ObtainItems{};
    engine::Node* m_BoxAnimator = nullptr;
    bool mHasPress = false;
    bool mNotifyOnceNoMoreCash = false;

private:
    void Take();
    engine::Routine Reveal(engine::Node& reward);
    engine::Routine HideLater();
    void Closed();
};

}  // namespace rebound
