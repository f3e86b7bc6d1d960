#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {
class Image;
}

namespace rebound {

/// The board's own minimal animator, until key-frame animation exists: named triggers start short clips
/// that it plays on its node in Update. A pulse scales the node out and back (a hit); a pose turns the node
/// and tints one of its images toward a target and stays there (the gear's switch).
class BrickAnimator : public engine::Component {
public:
    struct Clip {
        std::string trigger;
        float duration = 0.2f;
        /// Pulse: the scale at mid-time, back to 1 at the end. Pose: the rotation and tint reached at the
        /// end.
        bool pulse = true;
        float peakScale = 1.0f;
        float rotation = 0.0f;
        std::optional<engine::Color> tint;

        static Clip Pulse(std::string_view trigger, float duration, float peakScale);
        static Clip Pose(std::string_view trigger, float duration, float rotation,
                         std::optional<engine::Color> tint);
    };

    static constexpr std::string_view TRIGGER_COLLIDER = "triggerCollider";
    static constexpr std::string_view OPEN = "open";
    static constexpr std::string_view CLOSE = "close";

    /// Clips are added while the object is built, before any trigger.
    void AddClip(Clip clip);
    /// An image that poses tint (without any, poses only turn the node).
    void AddTintTarget(engine::Image& image);
    /// Starts the clip of that trigger; an unknown trigger does nothing.
    void SetTrigger(std::string_view trigger);
    /// Jumps to the end of the clip of that trigger (a pose) or back to rest (a pulse), with no animation.
    void Snap(std::string_view trigger);
    bool IsPlaying() const { return mPlaying != nullptr; }
    /// The trigger of the clip now playing, or empty.
    std::string_view Playing() const;

    void Update() override;
    void OnDisable() override;

private:
    const Clip* Find(std::string_view trigger) const;
    void TakeStartPose();
    void Apply(const Clip& clip, float t);

    std::vector<Clip> mClips;
    std::vector<engine::Image*> mTintTargets;
    std::vector<engine::Color> mFromTints;
    const Clip* mPlaying = nullptr;
    float mElapsed = 0.0f;
    float mFromRotation = 0.0f;
};

}  // namespace rebound
