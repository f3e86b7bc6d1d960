/*
 * Listens for the round's end from construction and clears the brick that a subclass passed to
 * MarkTriggered. A round that ends without a trigger changes nothing and keeps the subscription.
 * The brick is held by plain pointer and is not owned.
 */
#include "board/skilleffects/RoundEndClearEffect.h"

#include "board/Brick.h"
#include "ui/EventDispatcher.h"
#include "ui/GameEvent.h"

namespace rebound {

RoundEndClearEffect::RoundEndClearEffect(int effectId, HitType clearHitType)
    : EffectBase(effectId), mClearHitType(clearHitType) {
    EventDispatcher::AddEventListener(GameEvent::OnRoundEndEvent,
                                      EventDispatcher::Func::Of<&RoundEndClearEffect::OnRoundEnd>(this));
    mSubscribed = true;
}

RoundEndClearEffect::~RoundEndClearEffect() {
    Unsubscribe();
}

void RoundEndClearEffect::MarkTriggered(Brick& brick) {
    mTriggered = true;
    mBrick = &brick;
}

void RoundEndClearEffect::OnRoundEnd() {
    if (!mTriggered) return;
    // Lowered before the brick is cleared, so a nested call returns at once.
    mTriggered = false;
    if (mBrick && !mBrick->erased) mBrick->ClearBrick(mClearHitType);
    Unsubscribe();
}

// The subscription is left as it is; only parameters and trigger state are dropped.
void RoundEndClearEffect::Reset() {
    ZeroFields();
    mTriggered = false;
    mBrick = nullptr;
}

void RoundEndClearEffect::Unsubscribe() {
    // Makes a second call harmless: the destructor also comes here after OnRoundEnd has
    // unsubscribed.
    if (!mSubscribed) return;
    mSubscribed = false;
    // Must name the same method and object as the constructor's registration.
    EventDispatcher::RemoveEventListener(GameEvent::OnRoundEndEvent,
                                         EventDispatcher::Func::Of<&RoundEndClearEffect::OnRoundEnd>(this));
}

}  // namespace rebound
