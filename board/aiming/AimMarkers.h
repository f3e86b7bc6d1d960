#pragma once

namespace engine {
class Template;
}

namespace rebound {

/// Which line a marker belongs to: the player's bright line or the guide's golden one that lights up.
enum class AimLineStyle { Player, Guide };

/// A dot of the line: a GuideAimBall on the root, its idle and lit looks as effects 0 and 1.
const engine::Template& AimDotTemplate(AimLineStyle style);
/// A bounce-point ball: a BounceBall and a GuideAimBall on the root, a halo ring around the skin. Size the
/// root like a ball (four radii), the parts scale with it.
const engine::Template& BounceBallTemplate(AimLineStyle style);

}  // namespace rebound
