#pragma once

#include <string_view>

#include "board/SkillBase.h"

namespace rebound {

class Ball;
class Brick;
class BrickGame;
class BrickGameBase;

/// Reading a cast's arguments: [0] the ball or nothing, [1] the brick, [2] the collision or a flag.
namespace AffectArgs {

/// The ball at position 0, or none.
Ball* BallOf(const AffectList& affectList);
/// The brick at position 1, or none (an item cast has no brick).
Brick* BrickOf(const AffectList& affectList);
/// The boolean at position 2 (a three-ball brick's hit-by-skill flag), false when there is none.
bool FlagOf(const AffectList& affectList);

/// The board as the controller the game uses; none (logged under who) for a bare base board.
BrickGame* GameOf(BrickGameBase& brickGame, std::string_view who);

}  // namespace AffectArgs

}  // namespace rebound
