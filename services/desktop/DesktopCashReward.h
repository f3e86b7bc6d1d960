#pragma once

#include <functional>
#include <optional>

#include "engine/native/NativeClass.h"
#include "services/FairmoonGiftRules.h"

namespace rebound {

/// The cash-reward service on desktop. It keeps its own balances in the player store (cash in cents and
/// gift-card chips), answers the three messages after cashRewardAnswerDelay real seconds, and pays a
/// launched gift from the gift table: a cash gift raises the cash balance by its value, any other raises
/// the chips. Opening its cash-out, gift-card and slot screens is written to the statistics sink (there
/// is no such screen on desktop).
class DesktopCashReward : public engine::NativeClass {
public:
    static constexpr const char* CASH_CENTS_KEY = "DesktopCashReward.CashCents";
    static constexpr const char* CHIPS_KEY = "DesktopCashReward.Chips";
    /// The reward type of a cash gift in the service's answers.
    static constexpr int CASH_REWARD_TYPE = 4;
    static constexpr int CHIPS_REWARD_TYPE = 1;

    /// The gift table's row of a gift id; set by the code that loads the table.
    static inline std::function<std::optional<FairmoonGiftRow>(int giftId)> giftLookup;

    DesktopCashReward();

private:
    bool mStarted = false;
};

}  // namespace rebound
