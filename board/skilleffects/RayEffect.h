#pragma once

#include "board/skilleffects/EffectBase.h"

namespace rebound {

/// The ray-brick item: drops posNum horizontal or vertical ray bricks into empty cells of rows 1 to 12.
class RayEffect final : public EffectBase {
public:
    static constexpr int MIN_ROW = 1;
    /// Rows below this one (exclusive).
    static constexpr int END_ROW = 13;

    explicit RayEffect(std::string_view param);

    int posNum = 0;

    void ProcessEffect(BrickGameBase& brickGame, AffectList& affectList) override;
    void Reset() override { ZeroFields(); }
    std::string_view ClassName() const override { return "RayEffect"; }

protected:
    std::vector<IntField> Fields() override;
};

}  // namespace rebound
