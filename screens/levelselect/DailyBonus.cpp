#include "screens/levelselect/DailyBonus.h"

#include <cstdint>

#include "content/ItemManager.h"
#include "services/GameData.h"
#include "services/TimeUtil.h"

namespace rebound {

bool DailyBonus::GrantIfDue() {
    GameData& data = GameData::GetInstance();
    const std::int64_t now = TimeUtil::GetNowTimeStamp();
    const UtcDateTime last = TimeUtil::TimeStamp2DateTime(data.GetLong(LAST_DAILY_BONUS_TIME, 0));
    if (last.SameDate(TimeUtil::TimeStamp2DateTime(now))) return false;
    // Stored first: a bonus is never granted twice for one day, whatever the popups do.
    data.SetLong(LAST_DAILY_BONUS_TIME, now);
    ItemManager& items = ItemManager::Instance();
    items.AddGems(GEMS, GEMS_CODE, true);
    items.AddItem(ITEM_FIRST, 1, true);
    items.AddItem(ITEM_SECOND, 1, true);
    // The sign-in opens by itself from the next showing on.
    data.SetBool("first_sign", true);
    return true;
}

}  // namespace rebound
