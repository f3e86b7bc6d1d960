#pragma once

#include "engine/core/Component.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace rebound {

class GuideAimBall;

/// The ball image an aiming line puts at each bounce point. It wears the skin of the ball at the launch
/// point, so the preview shows the player's own ball.
class BounceBall : public engine::Component {
public:
    /// The child that shows the skin; set by the template.
    engine::Image* skin = nullptr;
    /// The marker's highlight; set by the template.
    GuideAimBall* highlight = nullptr;

    /// Takes the look and the placement of a ball's skin object (a child of a ball of the same size).
    void ShowSkin(const engine::Node& ballSkin);

private:
    const engine::Node* mShownSkin = nullptr;
};

}  // namespace rebound
