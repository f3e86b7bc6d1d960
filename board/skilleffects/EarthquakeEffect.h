#pragma once

#include "board/skilleffects/EffectBase.h"

namespace rebound {

/// The earthquake item: every brick on the board loses rate percent of its number, rounded down.
class EarthquakeEffect final : public EffectBase {
public:
    explicit EarthquakeEffect(std::string_view param);

    int rate = 0;

    void ProcessEffect(BrickGameBase& brickGame, AffectList& affectList) override;
    void Reset() override { ZeroFields(); }
    std::string_view ClassName() const override { return "EarthquakeEffect"; }

protected:
    std::vector<IntField> Fields() override;
};

}  // namespace rebound
