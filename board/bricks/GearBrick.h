#pragma once

#include "board/bricks/SpecialBrick.h"

namespace rebound {

/// A numbered brick that opens and closes at every round end; closed, it ignores balls and rays.
class GearBrick : public SpecialBrick {
public:
    /// The switch's animator, under the body.
    static constexpr std::string_view SWITCH = "switchsquare";

    ~GearBrick() override;

    void Init() override;
    /// Counts like a plain brick while open; refuses the hit while closed.
    bool Hit(Ball& ball, const engine::Collision2D& collision) override;
    /// Does nothing while closed.
    void ReduceNum(int num, HitType hitType) override;
    void ResetData() override;
    void OnEnable() override;

    void ChangeState(bool open);
    bool IsOpen() const { return mIsOpen; }
    /// Reduces open or closed (revive, clearing items).
    void ForceReduceNum(int num, HitType hitType);
    void OnRoundEnd();

private:
    void Subscribe();
    void Unsubscribe();
    void ApplyState();
    BrickAnimator* SwitchAnimator();

    bool mIsOpen = false;
    bool mSubscribed = false;
    BrickAnimator* mSwitchAnimator = nullptr;
};

}  // namespace rebound
