#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace engine {
class Node;
}  // namespace engine

namespace rebound {

class ExtraBalls;

/// What one day of the sign-in cycle gives: gems, up to two items and extra balls for a while, and the
/// day's extra reward (the whole day again, or some gems).
struct SignDay {
    int m_Day = 1;
    int m_JewelCount = 0;
    /// An item is given when both its id and its count are above 0.
    int m_ItemId = 0;
    int m_ItemCount = 0;
    int m_ItemId2 = 0;
    int m_ItemCount2 = 0;
    /// Extra balls are given when both are above 0; the time is in seconds.
    int m_AddBallCount = 0;
    std::int64_t m_AddBallTime = 0;
    /// The extra reward repeats the whole day reward; otherwise it is m_ExtraJewel gems.
    bool m_IsDouble = false;
    int m_ExtraJewel = 0;
};

/// One reward box of the daily sign-in: the day it stands for with its rewards drawn on it, and whether
/// it has been signed in the current cycle.
class SignItem : public engine::Component, public SignDay {
public:
    /// The gain code of a day reward in the gem statistics, and of an extra reward.
    static constexpr int SIGN_GAIN_TYPE = 2;
    static constexpr int EXTRA_GAIN_TYPE = 3;
    /// A grant of the level-select kind always holds this many balls.
    static constexpr int EXTRA_BALLS = 5;

    /// Builds the box of day under parent, centred at a local position.
    static SignItem& Build(engine::Node& parent, const SignDay& day, engine::Vec2 position,
                           engine::Vec2 size);

    /// Draws what the day gives along the foot of the box.
    void Start() override;
    /// Draws the box signed (flag and open box), ready to sign (open box with its glow) or waiting (shut).
    void ShowState(bool isSigned, bool ready);
    /// Signs the box once in a cycle: the day reward, drawn as signed.
    void Sign(ExtraBalls& extraBalls);
    /// The day reward, with type as the gems' gain code. Each grant opens or extends the obtained-item
    /// popup, so the player taps through them one by one.
    void GiveDayReward(int type, ExtraBalls& extraBalls) const;
    void GiveExtraReward(ExtraBalls& extraBalls) const;

    /// This box has been signed in the current cycle.
    bool mHasSign = false;

private:
    engine::Node* mSignedFlag = nullptr;
    engine::Node* mClosedBox = nullptr;
    engine::Node* mOpenBox = nullptr;
    engine::Node* mEffect = nullptr;
};

}  // namespace rebound
