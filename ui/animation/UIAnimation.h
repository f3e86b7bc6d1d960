#pragma once

#include <functional>
#include <string>

#include "engine/core/NodeHandle.h"

namespace engine {
class Node;
}

namespace rebound {

/// A running animation as the manager sees it. The manager drops it when its target is gone, when it was
/// stopped, or when Animate reports it finished.
class UIAnimation {
public:
    using Listener = std::function<void(UIAnimation&)>;

    /// The rate of a root animation whose file gives none.
    static constexpr float DEFAULT_FPS = 24.0f;

    UIAnimation() = default;
    virtual ~UIAnimation() = default;
    UIAnimation(const UIAnimation&) = delete;
    UIAnimation& operator=(const UIAnimation&) = delete;

    /// Called when the manager starts the animation.
    Listener startListener;
    /// Called after every frame applied to the target.
    Listener animationListener;
    /// Called when the animation ends by itself; never after Stop() or once the target is gone.
    /// Capture the animation weakly here: the manager holds it while it runs.
    Listener endListener;
    /// A button's press animation (while it runs the button ignores presses).
    bool isClickAnimation = false;
    bool stopped = false;
    /// The target's name when the animation was built.
    std::string name;

    /// The animated node, or none once it is gone.
    engine::Node* Target() const { return mTarget.Get(); }

    /// Plays one frame of dt seconds; true when finished.
    virtual bool Animate(float dt);
    virtual bool IsTargetEnabled() const;
    /// Back to the start, before the first frame is played.
    virtual void Reset() {}
    /// Marks the targets as animated and tells the start listeners; the manager calls it at every start.
    virtual void Begin();
    /// The manager drops the animation unfinished (stopped, or its target gone): release what it marked.
    virtual void Abandon() {}

    /// Drops the animation at the manager's next frame, without end notifications.
    void Stop() { stopped = true; }

protected:
    void SetTarget(engine::Node* node);

private:
    engine::NodeHandle mTarget;
};

}  // namespace rebound
