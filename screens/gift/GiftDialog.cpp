/*
 * Builds the gift box in code and plays it through routines. Register has to run before Open,
 * which looks the template up by name; Init then picks one of the two reward looks and starts
 * Reveal. The button and the back key both end in Take, which lets one press through and starts
 * HideLater. That routine dismisses the dialog and then runs the close listener, directly or from
 * the notice's button, so the listener has to be set before the gift is taken.
 */
#include "screens/gift/GiftDialog.h"

#include <cmath>
#include <memory>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/resources/ResourceStore.h"
#include "engine/routine/ComponentRoutines.h"
#include "screens/ConfirmDialog.h"
#include "screens/ScreenParts.h"
#include "screens/ScreenStyle.h"
#include "ui/Layout.h"
#include "ui/SceneUtil.h"
#include "ui/animation/UIAnimationManager.h"

namespace rebound {
namespace {

// Both points are relative to the panel's centre; the reward climbs 335 units from the box to its
// place.
constexpr engine::Vec2 REWARD_START{0.0f, 40.0f};
constexpr engine::Vec2 REWARD_END{0.0f, 375.0f};
constexpr engine::Color CASH_GREEN{72, 206, 110, 255};

// Exponential ease in and out: slow from the box, fast in the middle, slow into place.
float EaseInOutExpo(float t) {
    // The formula only comes near its ends (at 0 it would give about 0.0005), so both are pinned.
    // This also absorbs a t above 1, which the last frame of a move usually brings.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // The halves meet at 0.5: a t of 0.25 gives about 0.016, 0.5 gives exactly 0.5 and 0.75 gives
    // about 0.984.
    return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) * 0.5f
                    : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) * 0.5f;
}

// Makes one reward look. Both kinds put their text in a node called "num" under "icon", so Init
// can fill either without knowing which it has. For cash the icon is itself the green plate with
// the text centred on it; otherwise a chip stands on the left and the text gets the narrower space
// beside it.
engine::Node& Reward(engine::Node& panel, const char* name, bool cash) {
    engine::Node& reward = Layout::Centered(panel, name, {360.0f, 160.0f}, REWARD_START);
    engine::Node& icon = Layout::Centered(reward, "icon", {360.0f, 160.0f});
    if (cash) {
        icon.AddComponent<engine::Image>(CASH_GREEN, engine::ImageShape::RoundedRect, 30.0f);
    } else {
        ScreenParts::Picture(icon, "chip", {130.0f, 130.0f}, {-90.0f, 0.0f}, "chip", CASH_GREEN);
    }
    ScreenParts::TextAt(icon, "num", {cash ? 0.0f : 70.0f, 0.0f}, {cash ? 340.0f : 200.0f, 110.0f}, "", 80,
                        ScreenStyle::VALUE, true);
    return reward;
}

std::unique_ptr<engine::Node> Build() {
    auto root = std::make_unique<engine::Node>("GiftDialog");
    auto& dialog = root->AddComponent<GiftDialog>();
    dialog.m_DestroyOnClose = true;
    engine::Node& panel = ScreenParts::DialogPanel(*root, {900.0f, 1240.0f});
    ScreenParts::TextAt(panel, "title", {0.0f, 540.0f}, {820.0f, 100.0f}, "LEVEL GIFT", 72, ScreenStyle::WIN,
                        true);
    dialog.m_BoxAnimator = &ScreenParts::Picture(panel, "box", {360.0f, 360.0f}, {0.0f, -40.0f}, "gift_open",
                                                 ScreenStyle::BUTTON);
    // Drawn after the box, so that the reward rises in front of it.
    dialog.m_ObtainItems[0] = &Reward(panel, "cash", true);
    dialog.m_ObtainItems[1] = &Reward(panel, "other", false);
    // Neither look shows until Init has chosen one and Reveal has waited its delay.
    for (engine::Node* reward : dialog.m_ObtainItems) reward->SetActive(false);
    ScreenParts::ButtonAt(panel, "Btn_Get", {0.0f, -480.0f}, {480.0f, 140.0f}, "GET", ScreenStyle::BUTTON);
    return root;
}

}  // namespace

void GiftDialog::Register() {
    engine::ResourceStore::RegisterTemplate(std::string(TEMPLATE), engine::Template("GiftDialog", Build));
}

GiftDialog* GiftDialog::Open() {
    return Dialog::Show<GiftDialog>(engine::ResourceStore::FindTemplate(std::string(TEMPLATE)));
}

// Prepares the chosen look while it is still hidden, so that it first appears with its text set
// and at its starting point. The other look stays inactive.
void GiftDialog::Init(const std::string& value, bool isCash, bool notifyOnceNoMoreCash) {
    mHasPress = false;
    mNotifyOnceNoMoreCash = notifyOnceNoMoreCash;
    for (engine::Node* reward : m_ObtainItems) reward->SetActive(false);
    engine::Node& reward = *m_ObtainItems[isCash ? 0 : 1];
    SceneUtil::FindChildComponent<engine::Text>(&reward, "num")->text = value;
    reward.Transform().localPosition = REWARD_START;
    engine::StartRoutine(*this, Reveal(reward));
}

engine::Routine GiftDialog::Reveal(engine::Node& reward) {
    co_await engine::WaitSeconds{REWARD_SHOW_DELAY};
    reward.SetActive(true);
    UIAnimationManager::Instance().StartAnimation("obtainitem1", reward);
    // Both delays count from the start of the routine, so only the difference, 0.15 seconds, is
    // left to wait here.
    co_await engine::WaitSeconds{REWARD_MOVE_DELAY - REWARD_SHOW_DELAY};
    for (float t = 0.0f; t < REWARD_MOVE_SECONDS;) {
        // Time is added before the reward is placed, so the last pass has t at or past the full
        // length. The easing then returns exactly 1 and the reward ends on REWARD_END, whatever
        // the frame rate.
        t += engine::Time::DeltaTime();
        const float k = EaseInOutExpo(t / REWARD_MOVE_SECONDS);
        reward.Transform().localPosition = REWARD_START + (REWARD_END - REWARD_START) * k;
        co_await engine::NextFrame{};
    }
}

void GiftDialog::OnClick(engine::Node& go) {
    // CanClick holds back the button only; the back key goes to Take directly.
    if (CanClick() && go.Name() == "Btn_Get") Take();
}

void GiftDialog::Take() {
    // Without this a second press during the hide delay would start another HideLater and dismiss
    // twice.
    if (mHasPress) return;
    mHasPress = true;
    for (engine::Node* reward : m_ObtainItems) {
        // The active look is the one Init chose, so no separate record of the reward's kind is
        // needed.
        if (reward->ActiveSelf()) UIAnimationManager::Instance().StartAnimation("obtainitem2", *reward);
    }
    UIAnimationManager::Instance().StartAnimation("giftbig3", *m_BoxAnimator);
    engine::StartRoutine(*this, HideLater());
}

engine::Routine GiftDialog::HideLater() {
    // Leaves the closing animations half a second to play before the dialog goes.
    co_await engine::WaitSeconds{HIDE_DELAY};
    // The listener outlives the dialog, which goes with its node once it is popped.
    std::function<void()> onClosed = std::move(closeListener);
    // Copied for the same reason as the listener: from Dismiss on, the routine uses its locals and
    // no member of the dialog.
    const bool notify = mNotifyOnceNoMoreCash;
    Dismiss();
    if (!notify) {
        if (onClosed) onClosed();
        co_return;
    }
    ConfirmDialog* notice = ConfirmDialog::ShowConfirm(NO_MORE_CASH_MESSAGE, {});
    // With no notice to confirm, the listener runs at once; otherwise whoever waits for the gift
    // to close would wait for good.
    if (!notice) {
        if (onClosed) onClosed();
        co_return;
    }
    // Only its button closes the notice; the box is shared, so the back key is given back on the way out.
    notice->canEscape = false;
    // Captures by value, because the routine's locals are gone by the time the player presses the
    // button.
    notice->m_Sure = [notice, onClosed] {
        notice->canEscape = true;
        if (onClosed) onClosed();
    };
}

}  // namespace rebound
