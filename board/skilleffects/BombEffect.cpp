/*
 * Reduces the bricks in a rectangle centred on the bomb brick, once until Reset arms the effect
 * again.
 */
#include "board/skilleffects/BombEffect.h"

#include "board/BoardSound.h"
#include "board/Brick.h"
#include "board/BrickGame.h"
#include "board/skilleffects/AffectArgs.h"
#include "board/skilleffects/EffectType.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace rebound {

BombEffect::BombEffect(std::string_view param) : EffectBase(static_cast<int>(EffectType::Bomb)) {
    InitParam(param);
}

std::vector<EffectBase::IntField> BombEffect::Fields() {
    return {{"row", &row}, {"col", &col}, {"number", &number}};
}

void BombEffect::ProcessEffect(BrickGameBase& brickGame, AffectList& affectList) {
    if (mFired) return;
    BrickGame* game = AffectArgs::GameOf(brickGame, ClassName());
    Brick* bomb = AffectArgs::BrickOf(affectList);
    if (!game) return;
    if (!bomb) {
        engine::Log::Error("BombEffect a blast needs its bomb brick; cast without one ignored");
        return;
    }
    // Set before the blast, so a cast that comes back to this effect while the bricks are being
    // reduced returns at once.
    mFired = true;
    // The bomb's row and col are its place on the board, while the effect's own row and col are
    // the size of the area. The list is on loan from the board and goes back after the loop.
    BrickList& area = game->GetBricksByRange(bomb->row, bomb->col, row, col);
    for (Brick* brick : area) brick->ReduceNum(number, HitType::Bomb);
    game->ReleaseBrickList(area);
    if (bomb->GetNode().ActiveInHierarchy()) BoardSound::Play("bomb");
}

void BombEffect::Reset() {
    ZeroFields();
    mFired = false;
}

}  // namespace rebound
