/*
 * Draws a translucent finger from a tip, a body and a ring, and animates it. Follow places and
 * turns it from the launch and aim points, while Update runs the ring on its own clock, which Play
 * restarts. Both rely on the part pointers that Build stores.
 */
#include "board/aiming/GuideFinger.h"

#include <cmath>
#include <numbers>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/Image.h"

namespace rebound {
namespace {

constexpr float TIP_SIZE = 50.0f;
constexpr engine::Vec2 BODY_SIZE{46.0f, 130.0f};
constexpr engine::Color TIP_COLOR{255, 255, 255, 170};
constexpr engine::Color BODY_COLOR{255, 255, 255, 90};
constexpr engine::Color RING_COLOR{255, 255, 255, 200};

engine::Node& Centered(engine::Node& parent, const char* name, float size) {
    engine::Node& node = parent.CreateChild(name);
    // Only the root keeps these corner anchors; Build moves those of its children to the middle.
    node.Transform().anchorMin = node.Transform().anchorMax = {0.0f, 0.0f};
    node.Transform().sizeDelta = {size, size};
    return node;
}

}  // namespace

GuideFinger& GuideFinger::Build(engine::Node& parent) {
    engine::Node& root = Centered(parent, "finger", TIP_SIZE);
    auto& finger = root.AddComponent<GuideFinger>();
    engine::Node& ring = Centered(root, "press", TIP_SIZE);
    ring.Transform().anchorMin = ring.Transform().anchorMax = {0.5f, 0.5f};
    finger.mRing = &ring;
    // The finger itself trails from the tip back toward the launch point, as a hand would hold it.
    engine::Node& body = Centered(root, "body", 0.0f);
    body.Transform().anchorMin = body.Transform().anchorMax = {0.5f, 0.5f};
    body.Transform().sizeDelta = BODY_SIZE;
    // The pivot at the middle of the top edge makes the body turn about the fingertip.
    body.Transform().pivot = {0.5f, 1.0f};
    body.AddComponent<engine::Image>(BODY_COLOR, engine::ImageShape::RoundedRect, BODY_SIZE.x / 2.0f);
    finger.mBody = &body;
    finger.mRingImage = &ring.AddComponent<engine::Image>(RING_COLOR, engine::ImageShape::Ring, 5.0f);
    engine::Node& tip = Centered(root, "tip", TIP_SIZE);
    tip.Transform().anchorMin = tip.Transform().anchorMax = {0.5f, 0.5f};
    tip.AddComponent<engine::Image>(TIP_COLOR, engine::ImageShape::Circle);
    return finger;
}

void GuideFinger::Play() {
    mTime = 0.0f;
}

void GuideFinger::Follow(engine::Vec2 launchPoint, engine::Vec2 aimPoint) {
    // The way has length 1, so the tip's distance does not depend on how far the aim point is:
    // (0.6, 0.8) puts it 252 across and 336 up.
    const engine::Vec2 way = (aimPoint - launchPoint).Normalized();
    Transform().localPosition = launchPoint + way * REACH;
    // Unturned the body hangs down, back along a way straight up; it turns with the way.
    mBody->Transform().localRotation = std::atan2(way.y, way.x) * 180.0f / std::numbers::pi_v<float> - 90.0f;
}

void GuideFinger::Update() {
    mTime += engine::Time::DeltaTime();
    // At 1.0 s the phase is 0.2 / 0.8 = 0.25, so the ring has scale 1.175 and alpha 150; it grows
    // to 1.7 while fading out, then starts over.
    const float phase = std::fmod(mTime, PRESS_SECONDS) / PRESS_SECONDS;
    const float scale = 1.0f + 0.7f * phase;
    mRing->Transform().localScale = {scale, scale};
    mRingImage->color = RING_COLOR.WithAlpha(static_cast<std::uint8_t>(std::lround(200.0f * (1.0f - phase))));
}

}  // namespace rebound
