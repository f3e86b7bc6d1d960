/*
 * Fills random empty cells with ray bricks, then lays out the board once after the last brick is
 * generated.
 */
#include "board/skilleffects/RayEffect.h"

#include "board/BrickGame.h"
#include "board/skilleffects/AffectArgs.h"
#include "board/skilleffects/EffectType.h"
#include "engine/core/Random.h"

namespace rebound {

RayEffect::RayEffect(std::string_view param) : EffectBase(static_cast<int>(EffectType::Ray)) {
    InitParam(param);
}

std::vector<EffectBase::IntField> RayEffect::Fields() {
    return {{"posNum", &posNum}};
}

void RayEffect::ProcessEffect(BrickGameBase& brickGame, AffectList&) {
    BrickGame* game = AffectArgs::GameOf(brickGame, ClassName());
    if (!game) return;
    // The loop places one brick per returned cell, whatever posNum asked for. Starting at MIN_ROW
    // keeps these bricks out of row 0, where IronBrickEffect builds its wall.
    const auto& cells = game->RandomGetEmptyPositions(posNum, MIN_ROW, END_ROW);
    for (const auto& [row, col] : cells) {
        // Drawn anew for each cell, so one cast can mix both directions.
        const BrickType type =
            engine::Random::Range(0, 1) == 0 ? BrickType::HorizontalRay : BrickType::VerticalRay;
        game->GenerateBrick(static_cast<int>(type), row, col, -1);
    }
    game->LayoutBricks(0.0f, true);
}

}  // namespace rebound
