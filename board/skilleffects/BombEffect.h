#pragma once

#include "board/skilleffects/EffectBase.h"

namespace rebound {

/// A bomb brick's blast: every brick in the row × col rectangle around it (cut at the board's edges)
/// loses number. Casts once.
class BombEffect final : public EffectBase {
public:
    explicit BombEffect(std::string_view param);

    int row = 0;
    int col = 0;
    int number = 0;

    void ProcessEffect(BrickGameBase& brickGame, AffectList& affectList) override;
    void Reset() override;
    std::string_view ClassName() const override { return "BombEffect"; }

protected:
    std::vector<IntField> Fields() override;

private:
    bool mFired = false;
};

}  // namespace rebound
