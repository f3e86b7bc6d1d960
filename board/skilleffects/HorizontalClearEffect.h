#pragma once

#include "board/skilleffects/RoundEndClearEffect.h"

namespace rebound {

class BrickGame;

/// With lastRowNum <= 0, a horizontal ray brick: every pass rays its row, and the brick goes at the round's
/// end. With lastRowNum > 0, the row-clearing item: it clears the lowest rows and may win the level.
class HorizontalClearEffect final : public RoundEndClearEffect {
public:
    explicit HorizontalClearEffect(std::string_view param);

    int number = 0;
    int lastRowNum = -1;

    void ProcessEffect(BrickGameBase& brickGame, AffectList& affectList) override;
    std::string_view ClassName() const override { return "HorizontalClearEffect"; }

protected:
    std::vector<IntField> Fields() override;

private:
    void RayRow(BrickGame& game, Brick& brick);
    void ClearLowestRows(BrickGame& game);
};

}  // namespace rebound
