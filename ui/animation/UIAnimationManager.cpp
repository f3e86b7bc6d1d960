#include "ui/animation/UIAnimationManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/app/GameLoop.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "ui/animation/UIAnimationInitState.h"

namespace rebound {

UIAnimationManager& UIAnimationManager::Instance() {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) throw std::logic_error("UIAnimationManager: no current scene");
    if (sInstance && sInstance->GetNode().GetScene() == scene) return *sInstance;
    engine::Node& root = scene->Root();
    engine::Node* main = root.FindDirectChild("Main");
    if (!main) main = &root.CreateChild("Main");
    sInstance = &main->GetOrAddComponent<UIAnimationManager>();
    return *sInstance;
}

void UIAnimationManager::AttachTo(engine::GameLoop& loop) {
    loop.AddAnimationSystem([] {
        // Nothing has animated before the first start, so there is nothing to create here.
        if (sInstance && sInstance->GetNode().GetScene() == engine::Scene::Current()) {
            sInstance->Advance(engine::Time::DeltaTime());
        }
    });
}

UIAnimationManager::~UIAnimationManager() {
    if (sInstance == this) sInstance = nullptr;
}

std::shared_ptr<KeyFrameAnimation> UIAnimationManager::StartAnimation(std::string_view name,
                                                                      engine::Node& root) {
    std::shared_ptr<KeyFrameAnimation> anim = KeyFrameAnimation::Load(name, root);
    StartAnimation(anim);
    return anim;
}

std::shared_ptr<KeyFrameAnimation> UIAnimationManager::StartAnimationText(std::string_view text,
                                                                          engine::Node& root) {
    std::shared_ptr<KeyFrameAnimation> anim = KeyFrameAnimation::LoadText(text, root);
    StartAnimation(anim);
    return anim;
}

void UIAnimationManager::StartAnimation(std::shared_ptr<UIAnimation> anim) {
    if (!anim) throw std::logic_error("UIAnimationManager::StartAnimation: no animation");
    // Starting over moves the animation to the end, like a fresh start; its old slot is cleared so that the
    // frame playing it now does not drop the new run.
    if (auto it = std::find(mAnimations.begin(), mAnimations.end(), anim); it != mAnimations.end())
        *it = nullptr;
    mAnimations.push_back(anim);
    anim->stopped = false;
    anim->Reset();
    anim->Begin();
    anim->Animate(0.0f);
}

bool UIAnimationManager::IsAnimating(const engine::Node& node) {
    const auto* rest = node.GetComponent<UIAnimationInitState>();
    return rest && rest->animating;
}

bool UIAnimationManager::IsAnimatingClick(const engine::Node& node) {
    const auto* rest = node.GetComponent<UIAnimationInitState>();
    return rest && rest->animating && rest->isClickAnimation;
}

void UIAnimationManager::RestoreRestPose(engine::Node& node) {
    if (auto* rest = node.GetComponent<UIAnimationInitState>()) rest->RestorePose();
}

void UIAnimationManager::Advance(float dt) {
    // Animations started during the frame (by an end listener, say) are appended and wait for the next one;
    // each entry is held by a copy while it plays, so listeners may start, stop and drop freely.
    const std::size_t count = mAnimations.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<UIAnimation> anim = mAnimations[i];
        if (!anim) continue;
        bool drop = false;
        if (!anim->IsTargetEnabled() || anim->stopped) {
            anim->Abandon();
            drop = true;
        } else {
            drop = anim->Animate(dt);
        }
        if (drop && mAnimations[i] == anim) mAnimations[i] = nullptr;
    }
    std::erase(mAnimations, nullptr);
}

std::size_t UIAnimationManager::RunningCount() const {
    return static_cast<std::size_t>(std::count_if(mAnimations.begin(), mAnimations.end(),
                                                  [](const auto& anim) { return anim != nullptr; }));
}

}  // namespace rebound
