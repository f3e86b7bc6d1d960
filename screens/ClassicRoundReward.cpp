/*
 * Reads the stored round count, pays gems when this round completes half a cycle or a whole one,
 * and stores the next count.
 */
#include "screens/ClassicRoundReward.h"

#include "services/GameData.h"
#include "services/GemsStatisticsHelper.h"

namespace rebound {
namespace {

constexpr int HALF_WAY_GEMS = 50;
constexpr int FULL_CYCLE_GEMS = 100;

}  // namespace

int ClassicRoundReward::OnRoundEnd() {
    GameData& data = GameData::GetInstance();
    const int counted = data.GetInt(KEY, 0);
    // The count excludes this round: 149 means the 150th, 299 the 300th.
    const int gems = counted == CYCLE / 2 - 1 ? HALF_WAY_GEMS : counted == CYCLE - 1 ? FULL_CYCLE_GEMS : 0;
    if (gems > 0) {
        data.SetGems(data.GetGems() + gems);
        GemsStatisticsHelper::GemsGet(gems, 1);
    }
    data.SetInt(KEY, (counted + 1) % CYCLE);
    return gems;
}

}  // namespace rebound
