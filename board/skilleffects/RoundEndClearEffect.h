#pragma once

#include "board/BrickType.h"
#include "board/skilleffects/EffectBase.h"

namespace rebound {

class Brick;

/// An effect whose brick acts all round long and goes when the round ends: the ray bricks and the
/// change-direction brick. It listens for the round's end from its creation until it has cleared its
/// brick, and stops listening when it is destroyed (its brick got a new skill) whatever happened before.
class RoundEndClearEffect : public EffectBase {
public:
    ~RoundEndClearEffect() override;

    /// Clears the triggered brick and stops listening; nothing when the brick was never triggered.
    void OnRoundEnd();
    void Reset() override;

    bool IsTriggered() const { return mTriggered; }

protected:
    RoundEndClearEffect(int effectId, HitType clearHitType);
    /// The brick acted this round and goes at its end.
    void MarkTriggered(Brick& brick);

private:
    void Unsubscribe();

    HitType mClearHitType;
    bool mTriggered = false;
    bool mSubscribed = false;
    Brick* mBrick = nullptr;
};

}  // namespace rebound
