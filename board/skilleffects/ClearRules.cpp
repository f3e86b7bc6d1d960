/*
 * Picks, by the brick's concrete class, the way in which a clearing item reduces it.
 */
#include "board/skilleffects/ClearRules.h"

#include "board/Brick.h"
#include "board/bricks/BallThreeBrick.h"
#include "board/bricks/GearBrick.h"
#include "board/bricks/IronBrick.h"

namespace rebound::ClearRules {

bool IsLeftAloneByRowClear(BrickType type) {
    return IsPassOverType(type);
}

void ReduceByItem(Brick& brick, int num, HitType otherHitType) {
    if (auto* gear = dynamic_cast<GearBrick*>(&brick)) {
        gear->ForceReduceNum(num, HitType::Ray);
    } else if (auto* iron = dynamic_cast<IronBrick*>(&brick)) {
        // Iron is cleared outright, so num plays no part here.
        iron->ForceClear(HitType::Ray);
    } else if (auto* three = dynamic_cast<BallThreeBrick*>(&brick)) {
        // The flag goes in before the reduction, because this very reduction may be the one that
        // breaks the brick.
        three->SetHitBySkill(true);
        three->ReduceNum(num, HitType::Ray);
    } else {
        brick.ReduceNum(num, otherHitType);
    }
}

}  // namespace rebound::ClearRules
