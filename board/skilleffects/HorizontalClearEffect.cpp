/*
 * Damages whole rows of bricks, in one of two ways chosen by lastRowNum. The ray path hits the
 * casting brick's row and marks that brick, so that RoundEndClearEffect removes it when the round
 * ends. The item path sweeps the lowest rows, draws one beam per row and then lets LevelCompletion
 * decide between a win and a move-down. Both paths borrow a brick list from the game and hand it
 * back once they are done with it.
 */
#include "board/skilleffects/HorizontalClearEffect.h"

#include <map>

#include "board/Brick.h"
#include "board/BrickGame.h"
#include "board/effects/CollideEffectManager.h"
#include "board/skilleffects/AffectArgs.h"
#include "board/skilleffects/ClearRules.h"
#include "board/skilleffects/EffectSound.h"
#include "board/skilleffects/EffectType.h"
#include "board/skilleffects/LevelCompletion.h"
#include "engine/core/Log.h"

namespace rebound {
HorizontalClearEffect::HorizontalClearEffect(std::string_view param)
    : RoundEndClearEffect(static_cast<int>(EffectType::HorizontalClear), HitType::Ray) {
    // Called in this constructor's body because the virtual Fields() would still resolve to the
    // base's empty list inside a base constructor.
    InitParam(param);
}

std::vector<EffectBase::IntField> HorizontalClearEffect::Fields() {
    return {{"number", &number}, {"lastRowNum", &lastRowNum}};
}

void HorizontalClearEffect::ProcessEffect(BrickGameBase& brickGame, AffectList& affectList) {
    BrickGame* game = AffectArgs::GameOf(brickGame, ClassName());
    if (!game) return;
    // Both the default of -1 and the 0 left by Reset select the ray path.
    if (lastRowNum > 0) {
        ClearLowestRows(*game);
        return;
    }
    Brick* brick = AffectArgs::BrickOf(affectList);
    if (!brick) {
        engine::Log::Error("HorizontalClearEffect a row ray needs its brick; cast without one ignored");
        return;
    }
    RayRow(*game, *brick);
}

void HorizontalClearEffect::RayRow(BrickGame& game, Brick& brick) {
    BrickList& row = game.GetBricksByRow(brick.row);
    for (Brick* target : row) {
        target->ReduceNum(number, HitType::Ray);
        // The hit may have erased the brick, and an erased one must not start an animation.
        if (!target->erased) target->PlayColliderAnim();
    }
    game.ReleaseBrickList(row);
    CollideEffectManager::Instance().PlayHorizontalClearEffect(brick.Transform().WorldPosition().y,
                                                               number > ClearRules::LARGE_RAY_NUMBER);
    EffectSound::PlayRay();
    MarkTriggered(brick);
}

void HorizontalClearEffect::ClearLowestRows(BrickGame& game) {
    game.mOneShootBrickCount = 0;
    // If no row is reported this stays -1, and the move-down test below compares 0.
    int highestRow = -1;
    BrickList& bricks = game.GetLastRowBricks(lastRowNum, highestRow);
    // Row → world y of its first swept brick: one beam per row however many bricks it held.
    std::map<int, float> beams;
    for (Brick* brick : bricks) {
        if (ClearRules::IsLeftAloneByRowClear(brick->m_Type)) continue;
        // Recorded only for bricks that are swept, so a row holding nothing but exempt bricks gets
        // no beam.
        beams.try_emplace(brick->row, brick->Transform().WorldPosition().y);
        // Tested on this brick alone, not on its row: the two bomb types take a Ray hit, the
        // others a Bomb hit.
        const bool bombRow =
            brick->m_Type == BrickType::HorizontalBomb || brick->m_Type == BrickType::VerticalBomb;
        ClearRules::ReduceByItem(*brick, number, bombRow ? HitType::Ray : HitType::Bomb);
    }
    game.ReleaseBrickList(bricks);
    for (const auto& [row, y] : beams)
        CollideEffectManager::Instance().PlayHorizontalClearEffect(y, number > ClearRules::LARGE_RAY_NUMBER);
    EffectSound::PlayRay();

    // Rows count from 0, so highestRow + 1 is the number of rows reached. With mVisibleRowsTop at
    // 5, a highestRow of 4 asks for a move-down and 3 does not.
    LevelCompletion::AfterItemClear(game, highestRow + 1 >= game.mVisibleRowsTop);
}

}  // namespace rebound
