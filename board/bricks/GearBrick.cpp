/*
 * A brick that counts ordinary hits and reductions only while open, and flips between open and
 * closed when a round ends. The round-end listener is held from Init until ResetData or
 * destruction, so a reset brick needs Init again before it toggles.
 */
#include "board/bricks/GearBrick.h"

#include <string>

#include "board/effects/BrickAnimator.h"
#include "engine/core/Node.h"
#include "ui/EventDispatcher.h"
#include "ui/GameEvent.h"

namespace rebound {

GearBrick::~GearBrick() {
    // The listener is bound to this object, so it must be gone before the object is.
    Unsubscribe();
}

void GearBrick::Init() {
    SpecialBrick::Init();
    Subscribe();
    ApplyState();
}

bool GearBrick::Hit(Ball& ball, const engine::Collision2D& collision) {
    if (!mIsOpen) return false;
    return SpecialBrick::Hit(ball, collision);
}

void GearBrick::ReduceNum(int num, HitType hitType) {
    if (!mIsOpen) return;
    SpecialBrick::ReduceNum(num, hitType);
}

// Calls the base reduction directly, skipping the open check, so a closed gear loses num as well.
void GearBrick::ForceReduceNum(int num, HitType hitType) {
    SpecialBrick::ReduceNum(num, hitType);
}

void GearBrick::ChangeState(bool open) {
    mIsOpen = open;
    // The trigger starts the animated turn, whereas ApplyState snaps straight to the end pose.
    if (BrickAnimator* animator = SwitchAnimator())
        animator->SetTrigger(open ? BrickAnimator::OPEN : BrickAnimator::CLOSE);
}

void GearBrick::OnRoundEnd() {
    if (!erased) ChangeState(!mIsOpen);
}

// A gear that comes back into view shows the state it is in, not the switch's resting look.
void GearBrick::OnEnable() {
    ApplyState();
}

void GearBrick::ApplyState() {
    if (BrickAnimator* animator = SwitchAnimator())
        animator->Snap(mIsOpen ? BrickAnimator::OPEN : BrickAnimator::CLOSE);
}

BrickAnimator* GearBrick::SwitchAnimator() {
    // Only a found animator is remembered; a failed lookup is tried again on the next call.
    if (mSwitchAnimator) return mSwitchAnimator;
    FindParts();
    engine::Node* node = mSquare ? mSquare->FindDirectChild(std::string(SWITCH)) : nullptr;
    mSwitchAnimator = node ? node->GetComponent<BrickAnimator>() : nullptr;
    return mSwitchAnimator;
}

void GearBrick::ResetData() {
    SpecialBrick::ResetData();
    // Closed must be set before ApplyState below, which poses the switch from this flag.
    mIsOpen = false;
    Unsubscribe();
    m_NeedPlayBrokenEffect = true;
    m_Number = 0;
    m_CanMove = true;
    ApplyState();
}

void GearBrick::Subscribe() {
    // The flag keeps a repeated Init from adding a second listener, which would flip the gear
    // twice a round.
    if (mSubscribed) return;
    mSubscribed = true;
    EventDispatcher::AddEventListener(GameEvent::OnRoundEndEvent,
                                      EventDispatcher::Func::Of<&GearBrick::OnRoundEnd>(this));
}

void GearBrick::Unsubscribe() {
    if (!mSubscribed) return;
    mSubscribed = false;
    EventDispatcher::RemoveEventListener(GameEvent::OnRoundEndEvent,
                                         EventDispatcher::Func::Of<&GearBrick::OnRoundEnd>(this));
}

}  // namespace rebound
