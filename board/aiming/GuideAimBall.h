#pragma once

#include <array>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace rebound {

/// The highlight of one marker of an aiming line: effect 0 is its idle look, effect 1 the lit look the guide
/// line takes while the player's aim matches it. Every marker carries one, so both lines pool one kind.
class GuideAimBall : public engine::Component {
public:
    static constexpr int EFFECT_COUNT = 2;

    /// The effect objects, index 0 the idle look; each may carry an Image that fades with SetFade.
    std::array<engine::Node*, EFFECT_COUNT> effects{};

    /// -1 and 0 show the idle look, 1 the lit one; only the chosen effect is shown.
    void ShowEffect(int type);
    /// Multiplies the alpha of every effect's image by fade (0 to 1) of the colour it was built with.
    void SetFade(float fade);

private:
    void CaptureColors();

    std::array<engine::Image*, EFFECT_COUNT> mImages{};
    std::array<engine::Color, EFFECT_COUNT> mBaseColors{};
    bool mCaptured = false;
    float mFade = 1.0f;
};

}  // namespace rebound
