#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "ui/animation/KeyFrameAnimation.h"

namespace engine {
class GameLoop;
class Node;
}  // namespace engine

namespace rebound {

/// Plays every running UI animation once per frame. Lives on the node "Main" under the scene root.
class UIAnimationManager : public engine::Component {
public:
    /// The manager of the current scene, put on its "Main" node (created when missing) on first use.
    /// Throws std::logic_error when no scene is current.
    static UIAnimationManager& Instance();
    /// Makes loop advance the manager of the current scene each frame by the frame's game time.
    static void AttachTo(engine::GameLoop& loop);

    ~UIAnimationManager() override;

    /// Builds the file "Animation/" + name on root and starts it. Throws as KeyFrameAnimation::Load.
    std::shared_ptr<KeyFrameAnimation> StartAnimation(std::string_view name, engine::Node& root);
    /// The same from the text of an animation file held by the caller.
    std::shared_ptr<KeyFrameAnimation> StartAnimationText(std::string_view text, engine::Node& root);
    /// Starts a built animation: its first pose shows at once, its first regular frame comes with the next
    /// frame. Starting one that runs already starts it over.
    void StartAnimation(std::shared_ptr<UIAnimation> anim);

    /// A key-frame animation runs on node.
    static bool IsAnimating(const engine::Node& node);
    /// A button's press animation runs on node.
    static bool IsAnimatingClick(const engine::Node& node);

    /// Puts a node that was animated back in its rest pose (nothing for one never animated). Animations
    /// leave their last pose behind: a screen whose exit slid it away would come back off-screen when it
    /// is next shown without an enter animation.
    static void RestoreRestPose(engine::Node& node);

    /// One frame of dt seconds for every animation that ran when the frame began, in start order;
    /// finished, stopped and orphaned ones are dropped.
    void Advance(float dt);
    std::size_t RunningCount() const;

private:
    static inline UIAnimationManager* sInstance = nullptr;
    std::vector<std::shared_ptr<UIAnimation>> mAnimations;
};

}  // namespace rebound
