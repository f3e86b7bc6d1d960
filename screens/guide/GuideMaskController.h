#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace rebound {

class HighLightClickHandler;

/// The view of a guide mask: a dark veil over a whole screen with one clear hole, a ring and a hand that
/// point at the hole. The veil takes every tap that misses the hole; the hole hands its taps on.
class GuideMaskController : public engine::Component {
public:
    static constexpr engine::Color MASK_COLOR{0, 0, 0, 178};
    /// The hole is this much larger than the control it uncovers on every side.
    static constexpr float HOLE_PADDING = 14.0f;
    /// The hand's tap on a list entry, and its press on an item button.
    static constexpr std::string_view FINGER_TAP = "fingeranm1";
    static constexpr std::string_view FINGER_ITEM = "fingeranm3";

    /// A new mask view, covering the parent it is put under.
    static std::unique_ptr<engine::Node> Build();

    HighLightClickHandler* highLightMask = nullptr;
    /// The veil's pieces: around the hole, and the soft edge of the hole itself.
    engine::Node* mask = nullptr;
    engine::Node* finger = nullptr;

    /// The veil's colour; a clear colour keeps the mask's hold on taps without darkening anything.
    void SetMaskAlpha(engine::Color color);
    /// Shows the hand and the ring and starts the hand's tap.
    void ShowFinger();
    /// The same with the hand's press for an item button.
    void PlayItemFinger();
    /// Fits the hole over a node's rectangle.
    void SetHoleOver(const engine::Node& target);
    /// The hole's centre in the world.
    engine::Vec2 HoleCenter() const;

private:
    void PlayFinger(std::string_view animation);
    void Relayout();

    engine::Node* mHole = nullptr;
    engine::Node* mRing = nullptr;
    // Above, below, left of and right of the hole's soft edge, then the edge.
    std::array<engine::Image*, 5> mShade{};
    engine::Vec2 mCenter;
    engine::Vec2 mSize{160.0f, 160.0f};
};

}  // namespace rebound
