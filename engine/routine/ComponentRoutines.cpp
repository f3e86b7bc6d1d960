/*
 * Starts and stops routines on the shared scheduler with the component's address as the key, so
 * StopAllRoutines must be given the same component that started them.
 */
#include "engine/routine/ComponentRoutines.h"

#include "engine/core/Component.h"
#include "engine/core/NodeHandle.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

RoutineHandle StartRoutine(Component& owner, Routine routine) {
    return RoutineScheduler::Instance().StartWhileAlive(&owner, NodeHandle(owner.GetNode()),
                                                        std::move(routine));
}

void StopAllRoutines(const Component& owner) {
    RoutineScheduler::Instance().StopAll(&owner);
}

}  // namespace engine
