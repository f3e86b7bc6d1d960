/*
 * Builds a veil out of four rectangles round a hole plus a picture for the hole's soft edge, and
 * keeps them fitted together. The hole is held as mCenter and mSize in the view's own coordinates;
 * SetHoleOver computes them from a target, and Relayout derives the place of the shades, ring and
 * hand from them. Code that changes either value has to call Relayout afterwards. The hole is a
 * snapshot, so SetHoleOver must be called again when the target moves.
 */
#include "screens/guide/GuideMaskController.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/input/PointerHandler.h"
#include "engine/render/Image.h"
#include "screens/guide/HighLightClickHandler.h"
#include "ui/Layout.h"
#include "ui/ResourceManager.h"
#include "ui/animation/UIAnimationManager.h"

namespace rebound {
namespace {

constexpr const char* HAND_SPRITE = "UIRes/Guide/hand";
constexpr const char* HOLE_SPRITE = "UIRes/Guide/hole";
constexpr const char* RING_PULSE = "item_pulse";
constexpr engine::Vec2 HAND_SIZE{150.0f, 150.0f};
// Where the fingertip lies in the hand's picture, from its lower-left corner.
constexpr engine::Vec2 FINGERTIP{0.45f, 0.86f};
constexpr engine::Color RING_COLOR{255, 236, 150, 230};
constexpr float RING_WIDTH = 6.0f;

// None where the assets lack the picture: the mask then draws flat pieces.
engine::Sprite SpriteOf(const char* path) {
    // Only a missing picture is forgiven; other errors pass on to the caller.
    try {
        return engine::Sprite::FromFile(ResourceManager::LoadSprite(path, true).file);
    } catch (const ResourceNotFoundError&) {
        return {};
    }
}

void PlaceRect(engine::Image& piece, engine::Vec2 min, engine::Vec2 max) {
    engine::RectTransform& t = piece.GetNode().Transform();
    // Clamped because a hole reaching past the screen's edge turns a side piece inside out: a left
    // of 0 and a right of -20 give width 0 instead of -20.
    t.sizeDelta = {std::max(0.0f, max.x - min.x), std::max(0.0f, max.y - min.y)};
    t.localPosition = (min + max) * 0.5f;
}

}  // namespace

std::unique_ptr<engine::Node> GuideMaskController::Build() {
    auto root = std::make_unique<engine::Node>("GuideMask");
    engine::RectTransform& t = root->Transform();
    // Anchors at opposite corners with no extra size make the view as large as its parent,
    // whatever that size is.
    t.anchorMin = {0.0f, 0.0f};
    t.anchorMax = {1.0f, 1.0f};
    t.sizeDelta = {};
    t.SetAnchoredPosition({});
    auto& view = root->AddComponent<GuideMaskController>();
    // The veil blocks what it covers even where it is drawn clear.
    root->AddComponent<engine::PointerHandler>();

    view.mask = &Layout::Centered(*root, "mask", {});
    std::size_t i = 0;
    // The order fixes the indices 0 to 3 that Relayout uses; the edge then takes index 4.
    for (const char* name : {"above", "below", "left", "right"}) {
        view.mShade[i++] = &Layout::Centered(*view.mask, name, {}).AddComponent<engine::Image>(MASK_COLOR);
    }
    engine::Image& edge = Layout::Centered(*view.mask, "edge", {}).AddComponent<engine::Image>(MASK_COLOR);
    edge.sprite = SpriteOf(HOLE_SPRITE);
    // Without the picture the edge would be a flat block over the hole, so it is switched off.
    // Relayout reads this same state to decide how close the four pieces come to the hole.
    edge.GetNode().SetActive(!edge.sprite.IsNone());
    view.mShade[i] = &edge;

    view.mHole = &Layout::Centered(*root, "highLightMask", view.mSize);
    view.highLightMask = &view.mHole->AddComponent<HighLightClickHandler>();
    // As a child of the hole the ring follows its position, so Relayout only has to size it.
    view.mRing = &Layout::Centered(*view.mHole, "ring", view.mSize);
    view.mRing->AddComponent<engine::Image>(RING_COLOR, engine::ImageShape::Ring, RING_WIDTH);
    view.mRing->SetActive(false);

    // The hand rides in a holder that the layout moves, so that its own animation keeps a still rest pose.
    engine::Node& holder = Layout::Centered(*root, "fingerHolder", {});
    view.finger = &Layout::Centered(holder, "finger", HAND_SIZE);
    // With the pivot on the fingertip, the tip rests on the holder's origin and stays there when
    // the holder is turned.
    view.finger->Transform().pivot = FINGERTIP;
    const engine::Sprite hand = SpriteOf(HAND_SPRITE);
    if (hand) {
        view.finger->AddComponent<engine::Image>(engine::Color{255, 255, 255, 255}).sprite = hand;
    } else {
        // A fingertip's disc at the tip, where the hand would point.
        engine::Node& tip = Layout::Centered(*view.finger, "tip", {60.0f, 60.0f});
        tip.Transform().anchorMin = tip.Transform().anchorMax = FINGERTIP;
        tip.AddComponent<engine::Image>(engine::Color{255, 255, 255, 230}, engine::ImageShape::Circle);
    }
    view.finger->SetActive(false);
    // Only a first layout, as the root has no parent yet; SetHoleOver lays everything out again
    // once the view is under a screen.
    view.Relayout();
    return root;
}

void GuideMaskController::SetMaskAlpha(engine::Color color) {
    for (engine::Image* piece : mShade) piece->color = color;
}

void GuideMaskController::ShowFinger() {
    PlayFinger(FINGER_TAP);
}

void GuideMaskController::PlayItemFinger() {
    PlayFinger(FINGER_ITEM);
}

// Shows the ring and hand, puts them in place for the current hole and only then starts their
// animations. The two public methods differ just in the hand's animation.
void GuideMaskController::PlayFinger(std::string_view animation) {
    mRing->SetActive(true);
    finger->SetActive(true);
    Relayout();
    UIAnimationManager::Instance().StartAnimation(RING_PULSE, *mRing);
    UIAnimationManager::Instance().StartAnimation(animation, *finger);
}

void GuideMaskController::SetHoleOver(const engine::Node& target) {
    const engine::RectTransform& t = target.Transform();
    const engine::RectTransform& own = Transform();
    // Target and veil may hang under different parents, so the corners go through world space into
    // the veil's own coordinates.
    const engine::Vec2 a = own.WorldToLocal(t.LocalToWorld(t.RectMin()));
    const engine::Vec2 b = own.WorldToLocal(t.LocalToWorld(t.RectMin() + t.Size()));
    const engine::Vec2 pad{HOLE_PADDING, HOLE_PADDING};
    // A mirrored or half-turned target swaps its corners; sorting them keeps the size positive.
    const engine::Vec2 min{std::min(a.x, b.x), std::min(a.y, b.y)};
    const engine::Vec2 max{std::max(a.x, b.x), std::max(a.y, b.y)};
    mCenter = (min + max) * 0.5f;
    // Corners at (100, 50) and (300, 150) give the centre (200, 100) and, with 14 added on each
    // side, a hole of 228 by 128.
    mSize = max - min + pad * 2.0f;
    Relayout();
}

engine::Vec2 GuideMaskController::HoleCenter() const {
    return Transform().LocalToWorld(mCenter);
}

void GuideMaskController::Relayout() {
    const engine::RectTransform& own = Transform();
    const engine::Vec2 rmin = own.RectMin();
    const engine::Vec2 rmax = rmin + own.Size();
    // The edge picture is clear in its middle half: drawn at twice the hole's size it rims the hole.
    const engine::Vec2 half = mShade[4]->GetNode().ActiveSelf() ? mSize : mSize * 0.5f;
    const engine::Vec2 fmin = mCenter - half;
    const engine::Vec2 fmax = mCenter + half;
    // The pieces above and below take the full width, and the side pieces only the height between
    // them. They do not overlap, so the translucent colour is nowhere laid twice. With the edge
    // picture on, a hole 100 high centred at 0 has its upper piece start at 100; without the
    // picture it starts at 50.
    PlaceRect(*mShade[0], {rmin.x, fmax.y}, rmax);
    PlaceRect(*mShade[1], rmin, {rmax.x, fmin.y});
    PlaceRect(*mShade[2], {rmin.x, fmin.y}, {fmin.x, fmax.y});
    PlaceRect(*mShade[3], {fmax.x, fmin.y}, {rmax.x, fmax.y});
    PlaceRect(*mShade[4], fmin, fmax);

    mHole->Transform().sizeDelta = mSize;
    mHole->Transform().localPosition = mCenter;
    // Slightly larger than the hole, 216 for a width of 200, so that the ring surrounds the
    // control.
    mRing->Transform().sizeDelta = mSize * 1.08f;

    // The hand points up from below the hole, or down from above it where the screen ends below.
    engine::Node& holder = *finger->Parent();
    // On a screen ending at -960, a hole 100 high centred at -850 has its bottom at -900. The hand
    // needs 150 more, down to -1050, so it goes above instead.
    const bool below = mCenter.y - mSize.y * 0.5f - HAND_SIZE.y > rmin.y;
    // At 0.22 of the height from the centre, the fingertip stays inside the hole on either side.
    const float reach = mSize.y * 0.22f;
    holder.Transform().localPosition = mCenter + engine::Vec2{mSize.x * 0.18f, below ? -reach : reach};
    holder.Transform().localRotation = below ? 0.0f : 180.0f;
}

}  // namespace rebound
