/*
 * Reduces every brick listed for the column and the row of the cast's brick, then plays a beam
 * along each line and marks the brick as triggered. There is no fired flag, so each cast within a
 * round sweeps both lines again.
 */
#include "board/skilleffects/CrossClearEffect.h"

#include "board/Brick.h"
#include "board/BrickGame.h"
#include "board/effects/CollideEffectManager.h"
#include "board/skilleffects/AffectArgs.h"
#include "board/skilleffects/ClearRules.h"
#include "board/skilleffects/EffectSound.h"
#include "board/skilleffects/EffectType.h"
#include "engine/core/Log.h"

namespace rebound {

CrossClearEffect::CrossClearEffect(std::string_view param)
    : RoundEndClearEffect(static_cast<int>(EffectType::CrossClear), HitType::Ray) {
    InitParam(param);
}

std::vector<EffectBase::IntField> CrossClearEffect::Fields() {
    return {{"number", &number}};
}

void CrossClearEffect::ProcessEffect(BrickGameBase& brickGame, AffectList& affectList) {
    BrickGame* game = AffectArgs::GameOf(brickGame, ClassName());
    Brick* brick = AffectArgs::BrickOf(affectList);
    if (!game) return;
    if (!brick) {
        engine::Log::Error("CrossClearEffect a cross ray needs its brick; cast without one ignored");
        return;
    }
    // The cross brick lies on both lines and is reduced twice; it carries no number, so that is harmless.
    for (BrickList* line : {&game->GetBricksByCol(brick->col), &game->GetBricksByRow(brick->row)}) {
        // Both lists are taken from the board before the first reduction, and each is given back
        // as soon as its own sweep is done.
        for (Brick* target : *line) target->ReduceNum(number, HitType::Ray);
        game->ReleaseBrickList(*line);
    }
    const engine::Vec2 at = brick->Transform().WorldPosition();
    // The limit itself still gets the narrow beam: 100 is not large, 101 is.
    const bool large = number > ClearRules::LARGE_RAY_NUMBER;
    // A horizontal beam needs only the brick's height and a vertical one only its x, both in world
    // coordinates rather than local ones.
    CollideEffectManager::Instance().PlayHorizontalClearEffect(at.y, large);
    CollideEffectManager::Instance().PlayVerticalClearEffect(at.x, large);
    EffectSound::PlayRay();
    MarkTriggered(*brick);
}

}  // namespace rebound
