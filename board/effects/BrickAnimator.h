#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace rebound {

/// The bricks' animator: named triggers start short clips that it plays on its node, frame by frame, in a
/// routine that runs only while a clip plays (the scene's per-frame walk passes idle bricks by). A pulse
/// squashes the node and springs it back while its flash images light up and go out again (a hit); a pose
/// turns, scales and fades the node's fade images toward a target and stays there (the gear's switch). An
/// image is animated through its colour, whether an Image's or a layer's of an ImageLayers.
class BrickAnimator : public engine::Component {
public:
    struct Clip {
        std::string trigger;
        float duration = 0.2f;
        bool pulse = true;
        /// Pulse: the scale at mid-time, back to 1 at the end.
        float peakScale = 1.0f;
        /// Pose: the rotation (degrees) and scale reached at the end, and the fraction of each fade
        /// image's own alpha it ends at (none: the images keep theirs).
        float rotation = 0.0f;
        float scale = 1.0f;
        std::optional<float> opacity;

        static Clip Pulse(std::string_view trigger, float duration, float peakScale);
        static Clip Pose(std::string_view trigger, float duration, float rotation,
                         std::optional<float> opacity = std::nullopt, float scale = 1.0f);
    };

    static constexpr std::string_view TRIGGER_COLLIDER = "triggerCollider";
    static constexpr std::string_view OPEN = "open";
    static constexpr std::string_view CLOSE = "close";

    /// Clips are added while the object is built, before any trigger.
    void AddClip(Clip clip);
    /// The colour of an image that poses fade; as given now it is the image's full-strength look.
    void AddFadeTarget(engine::Color& color);
    /// The colour of an image that pulses light up to peakAlpha at mid-time; it rests invisible.
    void AddFlashTarget(engine::Color& color, std::uint8_t peakAlpha);
    /// Starts the clip of that trigger; an unknown trigger does nothing.
    void SetTrigger(std::string_view trigger);
    /// Jumps to the end of the clip of that trigger (a pose) or back to rest (a pulse), with no animation.
    void Snap(std::string_view trigger);
    bool IsPlaying() const { return mPlaying != nullptr; }
    /// The trigger of the clip now playing, or empty.
    std::string_view Playing() const;

    void OnDisable() override;

private:
    struct Target {
        engine::Color* color;
        std::uint8_t alpha;  // full strength (fade) or peak (flash)
    };

    const Clip* Find(std::string_view trigger) const;
    void TakeStartPose();
    void Apply(const Clip& clip, float t);
    void SetOpacity(float opacity);
    void SetFlash(float strength);

    std::vector<Clip> mClips;
    std::vector<Target> mFadeTargets;
    std::vector<Target> mFlashTargets;
    engine::Routine Play();

    const Clip* mPlaying = nullptr;
    engine::RoutineHandle mPlayer;
    float mElapsed = 0.0f;
    float mFromRotation = 0.0f;
    float mFromScale = 1.0f;
    float mFromOpacity = 1.0f;
    float mOpacity = 1.0f;
};

}  // namespace rebound
