#pragma once

#include "engine/routine/Routine.h"

namespace engine {

class Component;

/// Starts a routine owned by owner; its first step runs before this returns. The routine ends, without
/// running on, once the owner's node is destroyed (components die with their node).
RoutineHandle StartRoutine(Component& owner, Routine routine);
/// Stops every routine owner started.
void StopAllRoutines(const Component& owner);

}  // namespace engine
