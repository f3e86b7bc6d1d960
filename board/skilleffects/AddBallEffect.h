#pragma once

#include "board/skilleffects/EffectBase.h"

namespace rebound {

/// Gives balls for a number of rounds (round > 0) or for the rest of the game (round < 0). Balls won
/// during a shot are promised on the label and granted when the round ends. Casts once.
class AddBallEffect final : public EffectBase {
public:
    explicit AddBallEffect(std::string_view param);
    ~AddBallEffect() override;

    int ballNum = 0;
    int round = 0;
    /// 1: the balls are base balls; otherwise extra balls.
    int isBase = 0;

    void ProcessEffect(BrickGameBase& brickGame, AffectList& affectList) override;
    /// Takes granted balls back, once.
    void ClearEffect() override;
    void Reset() override;
    bool IsLasting() const override { return mFired && (mDue || !mCleared); }
    std::string_view ClassName() const override { return "AddBallEffect"; }

    void OnRoundEndEvent();
    void OnGameEndEvent();

protected:
    std::vector<IntField> Fields() override;

private:
    void Grant();

    bool mFired = false;
    /// Balls promised during a shot, due at the round's end.
    bool mDue = false;
    bool mGranted = false;
    bool mCleared = false;
    int mRoundLeft = 0;
    int mBallNum = 0;
    int mGameFlag = 0;
    BrickGameBase* mBrickGame = nullptr;
};

}  // namespace rebound
