/*
 * Damages one column of bricks, chosen by whether the cast carries a brick. With a brick, its own
 * column is hit and the brick is marked for removal by RoundEndClearEffect at the round's end.
 * Without one, the game supplies its fullest column, and LevelCompletion then handles a win or a
 * move-down. In both cases the borrowed list goes back to the game after the last use.
 */
#include "board/skilleffects/VerticalClearEffect.h"

#include "board/Brick.h"
#include "board/BrickGame.h"
#include "board/effects/CollideEffectManager.h"
#include "board/skilleffects/AffectArgs.h"
#include "board/skilleffects/ClearRules.h"
#include "board/skilleffects/EffectSound.h"
#include "board/skilleffects/EffectType.h"
#include "board/skilleffects/LevelCompletion.h"

namespace rebound {

VerticalClearEffect::VerticalClearEffect(std::string_view param)
    : RoundEndClearEffect(static_cast<int>(EffectType::VerticalClear), HitType::Ray) {
    // Has to run at this level of construction, where the virtual Fields() already reaches this
    // class and number has its default.
    InitParam(param);
}

std::vector<EffectBase::IntField> VerticalClearEffect::Fields() {
    return {{"number", &number}};
}

void VerticalClearEffect::ProcessEffect(BrickGameBase& brickGame, AffectList& affectList) {
    BrickGame* game = AffectArgs::GameOf(brickGame, ClassName());
    if (!game) return;
    // A missing brick is a normal cast here and selects the item path, whereas
    // HorizontalClearEffect decides by lastRowNum and rejects a row ray without a brick.
    if (Brick* brick = AffectArgs::BrickOf(affectList)) {
        RayColumn(*game, *brick);
    } else {
        ClearFullestColumn(*game);
    }
}

void VerticalClearEffect::RayColumn(BrickGame& game, Brick& brick) {
    BrickList& column = game.GetBricksByCol(brick.col);
    for (Brick* target : column) {
        target->ReduceNum(number, HitType::Ray);
        // Skips bricks that the hit has just erased.
        if (!target->erased) target->PlayColliderAnim();
    }
    game.ReleaseBrickList(column);
    MarkTriggered(brick);
    CollideEffectManager::Instance().PlayVerticalClearEffect(brick.Transform().WorldPosition().x,
                                                             number > ClearRules::LARGE_RAY_NUMBER);
    EffectSound::PlayRay();
}

void VerticalClearEffect::ClearFullestColumn(BrickGame& game) {
    bool needMoveDown = false;
    BrickList& column = game.GetMaxBricksInCol(needMoveDown);
    // An empty board has no column[0] to take a position from, so hits and beam are skipped; the
    // sound and the follow-up below still run.
    if (column.Count() > 0) {
        // Read before the hits, which can erase bricks.
        const float x = column[0]->Transform().WorldPosition().x;
        for (Brick* brick : column) ClearRules::ReduceByItem(*brick, number, HitType::Ray);
        // The item passes true whatever its number, while a ray brick does so only above
        // LARGE_RAY_NUMBER.
        CollideEffectManager::Instance().PlayVerticalClearEffect(x, true);
    }
    // Outside the condition because an empty list must be returned as well.
    game.ReleaseBrickList(column);
    EffectSound::PlayRay();
    LevelCompletion::AfterItemClear(game, needMoveDown);
}

}  // namespace rebound
