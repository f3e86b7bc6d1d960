#pragma once

#include "board/skilleffects/RoundEndClearEffect.h"

namespace rebound {

class BrickGame;

/// Cast by a vertical ray brick (with its brick), it rays the brick's column at every pass and the brick
/// goes at the round's end. Cast by the column-clearing item (no brick), it sweeps the fullest column.
class VerticalClearEffect final : public RoundEndClearEffect {
public:
    explicit VerticalClearEffect(std::string_view param);

    int number = 0;

    void ProcessEffect(BrickGameBase& brickGame, AffectList& affectList) override;
    std::string_view ClassName() const override { return "VerticalClearEffect"; }

protected:
    std::vector<IntField> Fields() override;

private:
    void RayColumn(BrickGame& game, Brick& brick);
    void ClearFullestColumn(BrickGame& game);
};

}  // namespace rebound
