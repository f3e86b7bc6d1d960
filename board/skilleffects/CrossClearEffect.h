#pragma once

#include "board/skilleffects/RoundEndClearEffect.h"

namespace rebound {

/// A cross ray brick: every pass rays its column and its row; the brick goes at the round's end.
class CrossClearEffect final : public RoundEndClearEffect {
public:
    explicit CrossClearEffect(std::string_view param);

    int number = 0;

    void ProcessEffect(BrickGameBase& brickGame, AffectList& affectList) override;
    std::string_view ClassName() const override { return "CrossClearEffect"; }

protected:
    std::vector<IntField> Fields() override;
};

}  // namespace rebound
