/*
 * Turns ball hits and number changes into no-ops, and clears the brick through ForceClear or, when
 * the item flag is set, on the event that all balls are back.
 */
#include "board/bricks/IronBrick.h"

#include "ui/EventDispatcher.h"
#include "ui/GameEvent.h"

namespace rebound {

// From creation to destruction, whatever state the brick is in: a parked iron brick is not item-made.
IronBrick::IronBrick() {
    EventDispatcher::AddEventListener(GameEvent::OnAllBallRecycleEvent,
                                      EventDispatcher::Func::Of<&IronBrick::OnAllBallRecycle>(this));
}

IronBrick::~IronBrick() {
    // The listener is bound to this object, so one left registered would let a later event call
    // into a destroyed brick.
    EventDispatcher::RemoveEventListener(GameEvent::OnAllBallRecycleEvent,
                                         EventDispatcher::Func::Of<&IronBrick::OnAllBallRecycle>(this));
}

bool IronBrick::Hit(Ball&, const engine::Collision2D&) {
    return false;
}

void IronBrick::SetNumber(int, HitType) {}

void IronBrick::ResetData() {
    SpecialBrick::ResetData();
    mItemMade = false;
    // Written to the field directly, since SetNumber does nothing here.
    m_Number = 0;
    m_CanMove = false;
}

void IronBrick::ForceClear(HitType hitType) {
    if (hitType == HitType::Ray) PlayRayHitEffect();
    ClearBrick(hitType);
}

void IronBrick::OnAllBallRecycle() {
    if (mItemMade) ClearBrick(HitType::Normal);
}

}  // namespace rebound
