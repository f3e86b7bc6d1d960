/*
 * Turns an effect number and its parameter text into a new effect object. GetEffectById casts the
 * number to EffectType, picks the matching class and passes the text to its constructor; the
 * caller owns the result. Nothing is kept between calls, so two calls with the same arguments give
 * two independent effects. A number outside the cases gives null, so callers must be ready for it.
 */
#include "board/skilleffects/EffectManager.h"

#include "board/skilleffects/AddBallEffect.h"
#include "board/skilleffects/BallThreeEffect.h"
#include "board/skilleffects/BombEffect.h"
#include "board/skilleffects/ChangeDirectionEffect.h"
#include "board/skilleffects/CrossClearEffect.h"
#include "board/skilleffects/EarthquakeEffect.h"
#include "board/skilleffects/EffectType.h"
#include "board/skilleffects/HorizontalClearEffect.h"
#include "board/skilleffects/IronBrickEffect.h"
#include "board/skilleffects/ObtainItemEffect.h"
#include "board/skilleffects/RayEffect.h"
#include "board/skilleffects/VerticalClearEffect.h"
#include "engine/core/Log.h"

namespace rebound {

EffectManager& EffectManager::Instance() {
    static EffectManager instance;
    return instance;
}

std::unique_ptr<EffectBase> EffectManager::GetEffectById(int effectId, std::string_view param) const {
    // There is no default case: an unmatched number falls out of the switch to the error log
    // below. EffectType is fixed to int, so casting any int to it is well defined. For example 7
    // builds a BombEffect, while 12 matches nothing and ends in null. A new kind needs its
    // enumerator, its include and a case here.
    switch (static_cast<EffectType>(effectId)) {
        case EffectType::AddBall:
            return std::make_unique<AddBallEffect>(param);
        case EffectType::HorizontalClear:
            return std::make_unique<HorizontalClearEffect>(param);
        case EffectType::VerticalClear:
            return std::make_unique<VerticalClearEffect>(param);
        case EffectType::ChangeDirection:
            return std::make_unique<ChangeDirectionEffect>(param);
        case EffectType::Earthquake:
            return std::make_unique<EarthquakeEffect>(param);
        case EffectType::Ray:
            return std::make_unique<RayEffect>(param);
        case EffectType::Bomb:
            return std::make_unique<BombEffect>(param);
        case EffectType::IronBrick:
            return std::make_unique<IronBrickEffect>(param);
        case EffectType::ObtainItem:
            return std::make_unique<ObtainItemEffect>(param);
        case EffectType::CrossClear:
            return std::make_unique<CrossClearEffect>(param);
        case EffectType::AddThreeBall:
            return std::make_unique<BallThreeEffect>(param);
    }
    engine::Log::Error("没有该技能效果：{}", effectId);
    return nullptr;
}

}  // namespace rebound
