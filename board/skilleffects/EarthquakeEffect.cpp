/*
 * Walks the grid and takes the same percentage off each brick, then plays one shake and one sound
 * for the whole board. It keeps no fired flag, so each cast works on the numbers the last one
 * left.
 */
#include "board/skilleffects/EarthquakeEffect.h"

#include <algorithm>
#include <cstdint>

#include "board/BoardSound.h"
#include "board/Brick.h"
#include "board/BrickGameBase.h"
#include "board/effects/CollideEffectManager.h"
#include "board/skilleffects/EffectType.h"

namespace rebound {

EarthquakeEffect::EarthquakeEffect(std::string_view param)
    : EffectBase(static_cast<int>(EffectType::Earthquake)) {
    InitParam(param);
}

std::vector<EffectBase::IntField> EarthquakeEffect::Fields() {
    return {{"rate", &rate}};
}

void EarthquakeEffect::ProcessEffect(BrickGameBase& brickGame, AffectList&) {
    // The smaller of the two row counts bounds the walk, so it stays within both.
    const int rows = std::min(brickGame.m_Rows, brickGame.GridRowCount());
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < brickGame.m_Cols; ++c) {
            Brick* brick = brickGame.BrickAt(r, c);
            if (!brick) continue;
            // Wide enough that a large number times a large rate cannot overflow.
            const auto loss = static_cast<std::int64_t>(brick->m_Number) * rate / 100;
            // The integer division drops the fraction: at rate 50 a brick of 7 loses 3, and a
            // brick of 1 loses 0.
            brick->ReduceNum(static_cast<int>(loss), HitType::Normal);
        }
    }
    CollideEffectManager::Instance().PlayEarchquakeEffect();
    BoardSound::Play("bomb");
}

}  // namespace rebound
