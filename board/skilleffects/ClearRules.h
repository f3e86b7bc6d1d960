#pragma once

#include "board/BrickType.h"

namespace rebound {

class Brick;

/// How the clearing items treat what they sweep: gears are reduced even when closed, iron is knocked out,
/// three-ball bricks learn that a skill broke them (their balls then fly home instead of joining a shot).
namespace ClearRules {

/// A ray stronger than this shows its wide beam.
inline constexpr int LARGE_RAY_NUMBER = 100;

/// Whether the row-clearing item passes over a brick of this type (add-ball, rays, change-direction).
bool IsLeftAloneByRowClear(BrickType type);
/// Reduces brick by num the way a clearing item does; other kinds are reduced with otherHitType.
void ReduceByItem(Brick& brick, int num, HitType otherHitType);

}  // namespace ClearRules

}  // namespace rebound
