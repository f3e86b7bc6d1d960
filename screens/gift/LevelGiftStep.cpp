/*
 * Runs the gift part of a settlement as a chain of delayed stages under a mask. Run takes a new
 * serial, raises the mask and either waits out a fixed time or asks the service for a gift. OnGift
 * receives the answer, ShowGiftLater opens the box, and Close lowers the mask and tells the owner.
 * Each stage carries the serial it was started with and gives up when mSerial has moved on, which
 * is how Reset cancels work already under way.
 */
#include "screens/gift/LevelGiftStep.h"

#include <string>
#include <utility>

#include "board/BoardStatistics.h"
#include "content/FairmoonConfigManager.h"
#include "engine/core/Node.h"
#include "engine/input/PointerHandler.h"
#include "engine/render/Image.h"
#include "engine/routine/ComponentRoutines.h"
#include "screens/ConfirmDialog.h"
#include "screens/ScreenStyle.h"
#include "screens/gift/GiftDialog.h"
#include "services/GameData.h"
#include "services/TimeHelper.h"
#include "ui/Layout.h"
#include "ui/layers/LayerMain.h"

namespace rebound {
namespace {

constexpr engine::Color MASK{0, 0, 0, 90};

}  // namespace

LevelGiftStep& LevelGiftStep::Attach(LayerMain& settlement, std::function<void()> onClosed) {
    engine::Node& node = settlement.GetNode();
    engine::Node& mask = Layout::Fill(node, "tagMask");
    mask.AddComponent<engine::Image>(MASK);
    // The image only dims the settlement; the pointer handler is there to take the presses.
    mask.AddComponent<engine::PointerHandler>();
    mask.SetActive(false);
    auto& step = node.AddComponent<LevelGiftStep>();
    step.mSettlement = &settlement;
    step.mMask = &mask;
    step.mOnClosed = std::move(onClosed);
    return step;
}

bool LevelGiftStep::IsRunning() const {
    // The mask's active state doubles as the running flag, so the two cannot disagree.
    return mMask->ActiveSelf();
}

void LevelGiftStep::Reset() {
    // Raising the serial is what drops pending answers and waits. The owner's callback does not
    // run on this path.
    ++mSerial;
    mMask->SetActive(false);
}

void LevelGiftStep::Run() {
    const int serial = ++mSerial;
    mMask->SetActive(true);
    FairmoonSDK* sdk = FairmoonSDK::Instance();
    if (!TimeHelper::CanShowFairmoon() || !sdk) {
        // The mask still stays up for the full wait here, and the owner is called back as after a
        // gift.
        engine::StartRoutine(*this, CloseLater(serial));
        return;
    }
    int index = -1;
    const int giftId = FairmoonConfigManager::Instance().GetLevelGift(index);
    // The index travels with the request, so OnGift reports the outcome with the value held at
    // launch.
    sdk->LaunchEvent(giftId, [this, serial, index](bool ok, const FairmoonSDK::RewardInCustomEvent& reward) {
        OnGift(serial, index, ok, reward);
    });
}

void LevelGiftStep::OnGift(int serial, int index, bool ok, const FairmoonSDK::RewardInCustomEvent& reward) {
    // If Run took serial 3 and Reset has since made it 4, the answer for 3 stops here, before it
    // touches counters, statistics or dialogs.
    if (serial != mSerial) return;
    FairmoonConfigManager& gifts = FairmoonConfigManager::Instance();
    if (!ok) {
        gifts.OnLevelGiftFailed(index);
        // The mask stays up behind the message until the player confirms it.
        ConfirmDialog::ShowConfirm(FAILED_MESSAGE, [this, serial] { Close(serial); });
        return;
    }
    const bool isCash = reward.RewardType == CASH_REWARD_TYPE;
    std::string text = isCash ? FairmoonSDK::GetCurrencyFlag() + reward.RewardContent : reward.RewardContent;
    BoardStatistics::Upload103Statistics("bricks_gift_open", isCash ? "1" : "2", "",
                                         std::to_string(gifts.GetActiveDays()));
    // The gift is counted when it is granted, not when it is shown, so the count holds even if the
    // box never opens.
    GameData::GetInstance().AddInt(GIFT_TIMES_KEY, 1);
    const bool notify = gifts.OnLevelGiftGot(index);
    if (mSettlement->CanClick())
        engine::StartRoutine(*this, ShowGiftLater(serial, std::move(text), isCash, notify));
}

engine::Routine LevelGiftStep::CloseLater(int serial) {
    co_await engine::WaitSeconds{WAIT_SECONDS};
    Close(serial);
}

engine::Routine LevelGiftStep::ShowGiftLater(int serial, std::string text, bool isCash,
                                             bool notifyOnceNoMoreCash) {
    co_await engine::WaitSeconds{WAIT_SECONDS};
    // Checked again because Reset or another Run may have come during the wait.
    if (serial != mSerial) co_return;
    GiftDialog* box = GiftDialog::Open();
    if (!box) {
        // Without a box no listener would ever fire, so the step has to close itself or the mask
        // would stay.
        Close(serial);
        co_return;
    }
    // Set before Init, so the box cannot be taken without a way back to this step.
    box->closeListener = [this, serial] { Close(serial); };
    box->Init(text, isCash, notifyOnceNoMoreCash);
}

void LevelGiftStep::Close(int serial) {
    // Dialog buttons can also answer late; one left from an earlier step must not lower the mask
    // of the current one.
    if (serial != mSerial) return;
    mMask->SetActive(false);
    if (mOnClosed) mOnClosed();
}

}  // namespace rebound
