/*
 * Turns a press or drag along a horizontal track into a direction for the board's aiming line, and
 * shoots on release. Down and drag events go through Slide, which converts the position to a
 * slider value and moves the handle, then through Aim, which hands the direction to the line.
 * mAimed ties them together: a press clears it, a successful aim sets it, and a release shoots
 * only if it is set.
 */
#include "board/aiming/AimingSliderControl.h"

#include "board/AimingLine.h"
#include "board/BrickGameBase.h"
#include "engine/core/Node.h"
#include "engine/render/Image.h"

namespace rebound {
namespace {

constexpr float TRACK_HEIGHT = 22.0f;
constexpr float HANDLE_SIZE = 76.0f;
constexpr engine::Color TRACK_COLOR{58, 64, 92, 255};
constexpr engine::Color HANDLE_COLOR{255, 208, 84, 255};
constexpr engine::Color HANDLE_RING{255, 255, 255, 200};

}  // namespace

AimingSliderControl& AimingSliderControl::Build(engine::Node& parent, engine::Vec2 center, float width) {
    // The node spans the handle's height too, so a press on the handle lands on the control.
    engine::Node& node = parent.CreateChild("aimSlider");
    engine::RectTransform& t = node.Transform();
    t.anchorMin = t.anchorMax = {0.0f, 0.0f};
    // The extra handle width leaves half a handle beyond each end of the track, so the handle
    // stays within the node there. Slide subtracts it again to find the track's width.
    t.sizeDelta = {width + HANDLE_SIZE, HANDLE_SIZE};
    t.SetWorldPosition(center);
    auto& slider = node.AddComponent<AimingSliderControl>();

    engine::Node& track = node.CreateChild("track");
    track.Transform().sizeDelta = {width, TRACK_HEIGHT};
    track.AddComponent<engine::Image>(TRACK_COLOR, engine::ImageShape::RoundedRect, TRACK_HEIGHT / 2.0f);
    engine::Node& mark = node.CreateChild("centre");
    mark.Transform().sizeDelta = {6.0f, TRACK_HEIGHT + 16.0f};
    mark.AddComponent<engine::Image>(engine::Color{140, 150, 190, 255}, engine::ImageShape::RoundedRect,
                                     3.0f);

    engine::Node& handle = node.CreateChild("handle");
    handle.Transform().sizeDelta = {HANDLE_SIZE, HANDLE_SIZE};
    handle.AddComponent<engine::Image>(HANDLE_COLOR, engine::ImageShape::Circle);
    engine::Node& ring = handle.CreateChild("ring");
    ring.Transform().anchorMin = {0.0f, 0.0f};
    ring.Transform().anchorMax = {1.0f, 1.0f};
    ring.Transform().sizeDelta = {};
    ring.AddComponent<engine::Image>(HANDLE_RING, engine::ImageShape::Ring, 5.0f);
    slider.handle = &handle;
    return slider;
}

engine::Vec2 AimingSliderControl::Direction(float v) {
    // x runs from -1 to 1 over the range, while y climbs from 0 to 1 on the left half and falls
    // from 1.2 to 0 on the right. So -0.6 gives (-0.5, 0.5) and 0.6 gives (0.5, 0.6). Near the
    // middle x is about 0, so both halves meet at straight up.
    const float x = (v - MIN_X) / (MAX_X - MIN_X) * 2.0f - 1.0f;
    const float y = v <= 0.0f ? (v - MIN_X) / MAX_X : MAX_X - v;
    return {x, y};
}

void AimingSliderControl::OnPointerDown(const engine::PointerEvent& event) {
    mAimed = false;
    Slide(event.position);
}

void AimingSliderControl::OnDrag(const engine::PointerEvent& event) {
    Slide(event.position);
}

void AimingSliderControl::OnPointerUp(const engine::PointerEvent&) {
    if (!brickGame || !brickGame->m_AimingLine) return;
    AimingLine& line = *brickGame->m_AimingLine;
    // The line gets its release first, even when no shot follows.
    const bool valid = line.OnPointerUp();
    // A press that never reached the track's range aimed at nothing, and a shot belongs to the aiming
    // state only: the control may still be on show for a frame after the state moved on.
    if (!mAimed || !valid || brickGame->mGameState != GameState::Aiming) return;
    mAimed = false;
    brickGame->StartShooting(line.shootTarget());
}

void AimingSliderControl::Slide(engine::Vec2 canvasPosition) {
    const engine::Vec2 local = Transform().WorldToLocal(canvasPosition);
    const float halfTrack = handle ? (Transform().Size().x - handle->Transform().Size().x) / 2.0f : 1.0f;
    // On a track 600 wide, a press 150 right of the middle gives 150 / 300 * 1.2 = 0.6.
    const float v = local.x / halfTrack * MAX_X;
    // Outside the range the handle and the last aim stay as they were; the right end itself is
    // excluded.
    if (v < MIN_X || v >= MAX_X) return;
    if (handle) handle->Transform().localPosition.x = local.x;
    Aim(v);
}

void AimingSliderControl::Aim(float v) {
    if (!brickGame || !brickGame->m_AimingLine) return;
    AimingLine& line = *brickGame->m_AimingLine;
    line.SetValidAiming(true);
    line.SetEmissionX(brickGame->mEmissionX);
    line.SetAimingDirection(Direction(v).Normalized(), false);
    mAimed = true;
}

}  // namespace rebound
