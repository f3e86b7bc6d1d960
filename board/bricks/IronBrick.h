#pragma once

#include "board/bricks/SpecialBrick.h"

namespace rebound {

/// A wall piece that balls cannot wear down; only items clear it. An iron brick made by the iron-wall item
/// clears itself when all balls of a round are back.
class IronBrick : public SpecialBrick {
public:
    IronBrick();
    ~IronBrick() override;

    /// Balls bounce off iron without effect.
    bool Hit(Ball& ball, const engine::Collision2D& collision) override;
    /// Iron carries no number.
    void SetNumber(int number, HitType hitType) override;
    void ResetData() override;

    /// Clears the brick whatever its state; a ray shows its hit first.
    void ForceClear(HitType hitType);
    void SetItemMade(bool itemMade) { mItemMade = itemMade; }
    bool IsItemMade() const { return mItemMade; }

    void OnAllBallRecycle();

private:
    bool mItemMade = false;
};

}  // namespace rebound
