/*
 * Lays a wall of iron bricks in row 0 beside the launch column. InitPosIndex picks the side and
 * the first column, trying the left, then the right, then a shortened wall; ProcessEffect fills
 * the free cells of that span. Layout and sound follow even when no brick was placed.
 */
#include "board/skilleffects/IronBrickEffect.h"

#include <algorithm>
#include <cmath>

#include "board/BoardSound.h"
#include "board/BrickGame.h"
#include "board/bricks/IronBrick.h"
#include "board/skilleffects/AffectArgs.h"
#include "board/skilleffects/EffectType.h"
#include "engine/core/Random.h"

namespace rebound {

IronBrickEffect::IronBrickEffect(std::string_view param)
    : EffectBase(static_cast<int>(EffectType::IronBrick)) {
    InitParam(param);
}

std::vector<EffectBase::IntField> IronBrickEffect::Fields() {
    return {{"brickNum", &brickNum}};
}

IronBrickEffect::Span IronBrickEffect::InitPosIndex(const BrickGame& brickGame) const {
    const int cols = brickGame.m_Cols;
    // Without this the clamp below could get an upper bound under 1, which is undefined. The empty
    // span makes the placing loop do nothing.
    if (brickNum <= 0 || cols <= 0) return {};
    // The launch column counted from 1.
    const int a = std::clamp(
        static_cast<int>(std::ceil(static_cast<double>(brickGame.mEmissionX) * cols / brickGame.m_Width)), 1,
        cols);
    // With a = 6 and brickNum = 3, the start is at most 1, so the wall ends by column 3 and misses
    // launch column 5 (counted from 0). The condition keeps the upper bound from going negative.
    if (brickNum < a - 1) return {engine::Random::Range(0, a - brickNum - 2), brickNum};
    const int rightRoom = cols - a;
    if (brickNum <= rightRoom) {
        // An exact fit gives -1, which means no draw. With 9 columns and a = 3, six bricks start
        // at 3 and fill columns 3 to 8; four bricks give spare = 1 and start at 3 or later.
        const int spare = rightRoom - brickNum - 1;
        return {a + (spare >= 0 ? engine::Random::Range(0, spare) : 0), brickNum};
    }
    // Too long for the right: against the edge of the roomier side, up to the launch column.
    const int leftRoom = a - 1;
    // Equal room goes right: 9 columns, a = 5 and brickNum = 7 give four bricks from column 5.
    if (rightRoom >= leftRoom) return {a, rightRoom};
    return {0, std::min(brickNum, leftRoom)};
}

void IronBrickEffect::ProcessEffect(BrickGameBase& brickGame, AffectList&) {
    BrickGame* game = AffectArgs::GameOf(brickGame, ClassName());
    if (!game) return;
    const Span span = InitPosIndex(*game);
    if (game->GridRowCount() > 0) {
        for (int col = span.start; col < span.start + span.length; ++col) {
            if (game->BrickAt(0, col)) continue;
            engine::Node* node = game->GenerateBrick(static_cast<int>(BrickType::Iron), 0, col, brickNum);
            if (auto* iron = dynamic_cast<IronBrick*>(game->FindBrick(*node))) iron->SetItemMade(true);
        }
    }
    game->LayoutBricks(0.0f, true);
    BoardSound::Play("iron_brick_generate");
}

}  // namespace rebound
