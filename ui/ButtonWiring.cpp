// The button wiring of SceneUtil: a click plays the press sound and, for animated tags, the press
// animation, whose end runs the layer's handler.
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Button.h"
#include "ui/SceneUtil.h"
#include "ui/SoundManager.h"
#include "ui/animation/UIAnimationManager.h"

namespace rebound {
namespace {

constexpr std::string_view CLICK_SOUND = "button";

std::string_view PressAnimation(std::string_view tag) {
    if (tag == SceneUtil::TAG_BUTTON) return "button_click";
    if (tag == SceneUtil::TAG_BUTTON_ALIGNED) return "button_aligned_click";
    return {};
}

// The sound manager mutes and rate-limits it like every other sound.
void PlayClickSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(CLICK_SOUND);
}

void PressWithAnimation(engine::Node& node, const std::string& animation,
                        const SceneUtil::ClickHandler& onClick) {
    if (UIAnimationManager::IsAnimatingClick(node)) return;
    std::shared_ptr<KeyFrameAnimation> press;
    try {
        press = KeyFrameAnimation::Load(animation, node);
    } catch (const std::runtime_error& e) {
        // A missing or broken press animation must not make the button dead.
        engine::Log::Error("SceneUtil press animation {} not played: {}", animation, e.what());
        if (onClick) onClick(node);
        return;
    }
    // Marked before it starts, so that its first pose already counts as a press and a second click in the
    // same frame is ignored.
    press->isClickAnimation = true;
    // The animation ends only while its target, this node, is alive.
    press->endListener = [&node, onClick](UIAnimation&) {
        if (onClick) onClick(node);
    };
    UIAnimationManager::Instance().StartAnimation(press);
}

}  // namespace

void SceneUtil::AttachButtonsInViewTree(engine::Node* root, const ClickHandler& onClick) {
    if (!root) return;
    if (root->Tag().find(TAG_BUTTON) != std::string::npos) AttachButton(root, onClick, false);
    for (std::size_t i = 0; i < root->ChildCount(); ++i) AttachButtonsInViewTree(&root->Child(i), onClick);
}

engine::Button* SceneUtil::AttachButton(engine::Node* node, const ClickHandler& onClick,
                                        bool removeOldListeners) {
    if (!node) return nullptr;
    auto& button = node->GetOrAddComponent<engine::Button>();
    if (removeOldListeners) button.RemoveAllClickListeners();
    // The button is a component of node, so node outlives every call of this listener.
    button.AddClickListener([node, onClick, animation = std::string(PressAnimation(node->Tag()))] {
        PlayClickSound();
        if (animation.empty()) {
            if (onClick) onClick(*node);
            return;
        }
        PressWithAnimation(*node, animation, onClick);
    });
    return &button;
}

}  // namespace rebound
