#pragma once

#include "board/skilleffects/EffectBase.h"

namespace rebound {

class BrickGame;

/// The iron-wall item: brickNum iron bricks side by side in the bottom row, beside the launch point, that
/// clear themselves when the round's balls are back.
///
/// The wall never leaves the board and never covers the launch column: a wall too long for the side it
/// would go to is laid against the edge of the roomier side and cut to fit. A cell of the bottom row that
/// already holds a brick (one that does not count for the game can stand there) keeps it, and the wall has
/// a gap there: replacing it would take a grid cell from a brick that stays on screen.
class IronBrickEffect final : public EffectBase {
public:
    explicit IronBrickEffect(std::string_view param);

    int brickNum = 0;

    void ProcessEffect(BrickGameBase& brickGame, AffectList& affectList) override;
    void Reset() override { ZeroFields(); }
    std::string_view ClassName() const override { return "IronBrickEffect"; }

    /// The wall's cells: first column and length (0 when nothing fits).
    struct Span {
        int start = 0;
        int length = 0;
    };
    /// Draws where the wall goes for the board's launch point.
    Span InitPosIndex(const BrickGame& brickGame) const;

protected:
    std::vector<IntField> Fields() override;
};

}  // namespace rebound
