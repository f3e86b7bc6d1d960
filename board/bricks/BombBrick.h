#pragma once

#include "board/bricks/SpecialBrick.h"

namespace rebound {

/// A numbered brick that explodes when it breaks; every kind of break shows the explosion.
class BombBrick : public SpecialBrick {
public:
    static constexpr std::string_view BOMB_TEMPLATE = "bombEffect";

    void LoadBrokenEffect() override;
    void ResetData() override;
};

}  // namespace rebound
