#pragma once

#include "engine/core/Vec2.h"
#include "engine/input/PointerHandler.h"

namespace engine {
class Node;
}

namespace rebound {

class BrickGameBase;

/// Aims by a horizontal handle instead of a drag on the board: the middle of the track aims straight up,
/// its ends aim flat (then held to the line's limits); letting go fires.
class AimingSliderControl : public engine::PointerHandler {
public:
    /// The handle's range in slider units; the track's half width is MAX_X units.
    static constexpr float MIN_X = -1.2f;
    static constexpr float MAX_X = 1.2f;

    BrickGameBase* brickGame = nullptr;
    engine::Node* handle = nullptr;

    /// Builds the track and its handle centred at center (canvas units) under parent, width wide.
    static AimingSliderControl& Build(engine::Node& parent, engine::Vec2 center, float width);
    /// The (not normalised) aim of a handle value. The halves differ: -0.6 aims at 45°, 0.6 at about 50°.
    static engine::Vec2 Direction(float v);

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

private:
    void Slide(engine::Vec2 canvasPosition);
    void Aim(float v);

    bool mAimed = false;
};

}  // namespace rebound
