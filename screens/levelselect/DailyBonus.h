#pragma once

#include <string_view>

namespace rebound {

/// The level select's gift at its first showing on each UTC calendar day: gems and two items, each
/// announced by the obtained-item popup.
class DailyBonus {
public:
    DailyBonus() = delete;

    /// When the last bonus was granted, in seconds since 1970 UTC.
    static constexpr std::string_view LAST_DAILY_BONUS_TIME = "LAST_DAILY_BONUS_TIME";
    static constexpr int GEMS = 200;
    /// The gem gain code of the bonus.
    static constexpr int GEMS_CODE = 5;
    static constexpr int ITEM_FIRST = 104;
    static constexpr int ITEM_SECOND = 101;

    /// Grants the bonus unless it was granted on today's date already; true when it was granted now.
    static bool GrantIfDue();
};

}  // namespace rebound
