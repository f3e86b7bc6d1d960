/*
 * Moves the brick bodies by an offset computed afresh from game time at each update, so offsets
 * never add up. Enabling the node restarts the clock.
 */
#include "board/effects/ShakeEffect.h"

#include <cmath>
#include <numbers>
#include <string>

#include "board/Brick.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace rebound {

void ShakeEffect::Restart() {
    mStartedAt = engine::Time::GameTime();
}

void ShakeEffect::OnEnable() {
    Restart();
}

void ShakeEffect::Update() {
    const float elapsed = static_cast<float>(engine::Time::GameTime() - mStartedAt);
    if (elapsed >= duration) {
        // Must come before hiding the node, while the bodies can still be reached by this last
        // update.
        Offset(0.0f, 0.0f);
        GetNode().SetActive(false);
        return;
    }
    // Two incommensurate frequencies make the tremble look irregular without drawing random numbers,
    // which belong to the game's rules.
    constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;
    // Fades linearly: halfway through, an amplitude of 8 gives 4. The check above also keeps a
    // zero duration from reaching this division.
    const float strength = amplitude * (1.0f - elapsed / duration);
    Offset(strength * std::sin(twoPi * 11.0f * elapsed), strength * std::sin(twoPi * 7.3f * elapsed + 1.0f));
}

void ShakeEffect::Offset(float x, float y) {
    static const std::string kSquare{Brick::SQUARE};
    if (!target) return;
    for (const auto& child : target->Children()) {
        if (engine::Node* body = child->FindDirectChild(kSquare)) body->Transform().localPosition = {x, y};
    }
}

}  // namespace rebound
