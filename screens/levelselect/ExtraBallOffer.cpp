/*
 * Sells a timed grant of extra balls for gems and formats the time it has left. OnAddBall checks
 * the gems and asks for confirmation once; Buy then records the grant, charges the price and runs
 * mOnBought.
 */
#include "screens/levelselect/ExtraBallOffer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "board/ExtraBalls.h"
#include "screens/ConfirmDialog.h"
#include "services/GameData.h"
#include "services/GemsStatisticsHelper.h"
#include "services/TimeUtil.h"

namespace rebound {

void ExtraBallOffer::OnAddBall() {
    GameData& data = GameData::GetInstance();
    // The shortage test comes before the confirmation flag, so a press without enough gems does
    // not use up the one question.
    if (data.GetGems() < PRICE) {
        GemsStatisticsHelper::GemsLack(GEMS_CODE, -1, -1);
        mOnShortage();
        return;
    }
    if (!isFirstShowConfirmDialogOnAddBallBtn) {
        Buy();
        return;
    }
    // Cleared before the answer is known: after a refusal the next press buys without asking.
    isFirstShowConfirmDialogOnAddBallBtn = false;
    ConfirmDialog::ShowConfirm(
        std::string(CONFIRM), [this] { Buy(); }, [] {});
}

void ExtraBallOffer::Buy() {
    ExtraAddBallRecord record;
    record.addBallCount = BALLS;
    record.expireTime = TimeUtil::GetNowTimeStamp() + SECONDS;
    record.recordType = ExtraAddBallRecordType::LevelPanel;
    mBalls.AddExtraBallData(record);
    GameData& data = GameData::GetInstance();
    data.SetGems(data.GetGems() - PRICE);
    GemsStatisticsHelper::GemsExpend(GEMS_CODE, -1, -1);
    if (mOnBought) mOnBought();
}

void ExtraBallOffer::RemainingText(std::int64_t now, std::string& out) {
    const std::vector<ExtraAddBallRecord>& grants =
        mBalls.GetExtraAddBallRecord(ExtraAddBallRecordType::LevelPanel);
    // Only the front record is read, and one that expires exactly now counts as over.
    if (grants.empty() || grants.front().expireTime <= now) {
        out.assign(1, '0');
        return;
    }
    FormatRemaining(grants.front().expireTime - now, out);
}

void ExtraBallOffer::FormatRemaining(std::int64_t seconds, std::string& out) {
    // Written in place: the text is redrawn every frame and must not allocate.
    std::array<char, 32> buffer{};
    // For example, 3725 seconds give 01:02:05.
    const int length = std::snprintf(
        buffer.data(), buffer.size(), "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
        static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    out.assign(buffer.data(), static_cast<std::size_t>(std::max(length, 0)));
}

}  // namespace rebound
