#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "services/FairmoonSDK.h"

namespace engine {
class Node;
}  // namespace engine

namespace rebound {

class LayerMain;

/// The level gift of a won tag level: the settlement asks the cash-reward service for the gift and shows
/// it in the gift box, or says that it failed. A mask keeps the settlement's buttons from being pressed
/// until the step has closed.
class LevelGiftStep : public engine::Component {
public:
    /// Without the cash-reward service the step closes after this long; a granted gift shows after it.
    static constexpr float WAIT_SECONDS = 4.0f;
    static constexpr const char* FAILED_MESSAGE = "Failed to get gift.";
    static constexpr const char* GIFT_TIMES_KEY = "gd_tag_get_gift_times";
    /// The service's reward type of a cash gift.
    static constexpr int CASH_REWARD_TYPE = 4;

    /// Puts the step and its mask (hidden, drawn over everything built so far) on the settlement's node;
    /// onClosed runs whenever a step closes.
    static LevelGiftStep& Attach(LayerMain& settlement, std::function<void()> onClosed);

    /// Starts the step for the level just won.
    void Run();
    /// The settlement is shown anew: the mask goes, and an answer still on its way will be dropped.
    void Reset();
    bool IsRunning() const;

private:
    void OnGift(int serial, int index, bool ok, const FairmoonSDK::RewardInCustomEvent& reward);
    engine::Routine CloseLater(int serial);
    engine::Routine ShowGiftLater(int serial, std::string text, bool isCash, bool notifyOnceNoMoreCash);
    void Close(int serial);

    LayerMain* mSettlement = nullptr;
    engine::Node* mMask = nullptr;
    std::function<void()> mOnClosed;
    // Each step has its number, so that what arrives for an earlier one is ignored.
    int mSerial = 0;
};

}  // namespace rebound
