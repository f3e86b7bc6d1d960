/*
 * Works out how many extra balls a new game gets and uses up the grants behind that number.
 * Queries and changes load the list first, and changes write the whole list back. A grant holds
 * while its expiry lies ahead or it has games left. At a game start the count has to be taken
 * before ProcessExtraBallRecordListWhenGameStart: an expired grant with one game left still counts
 * before that call, but is dropped after it.
 */
#include "board/ExtraBalls.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "services/GameData.h"
#include "services/JsonSerialization.h"
#include "services/TimeUtil.h"

namespace rebound {
namespace {

// The moment of expiry itself already counts as expired.
bool Expired(const ExtraAddBallRecord& record, std::int64_t now) {
    return now >= record.expireTime;
}

}  // namespace

void ExtraBalls::LoadExtraAddBallData() {
    if (mLoaded) return;
    // Set even if reading fails below: the list then starts empty and a later save overwrites KEY,
    // which is why the old text is copied first.
    mLoaded = true;
    GameData& data = GameData::GetInstance();
    const std::string text = data.GetString(KEY, "{}");
    try {
        mExtraAddBallRecordList = ExtraAddBallRecordText::Read(text);
    } catch (const JsonSerializationError& error) {
        engine::Log::Error("ExtraBalls stored {} is unreadable ({}); no grant, the text is kept under {}",
                           KEY, error.what(), UNREADABLE_KEY);
        data.SetString(UNREADABLE_KEY, text);
        mExtraAddBallRecordList.clear();
    }
}

void ExtraBalls::SaveExtraBallData() {
    // Saving before loading would replace the stored grants with an empty list.
    if (!mLoaded) return;
    GameData::GetInstance().SetString(KEY, ExtraAddBallRecordText::Write(mExtraAddBallRecordList));
}

int ExtraBalls::GetExtraBallCount() {
    LoadExtraAddBallData();
    const std::int64_t now = TimeUtil::GetNowTimeStamp();
    // Summed wide: stored counts may be anything up to the largest int.
    std::int64_t balls = 0;
    const std::size_t before = mExtraAddBallRecordList.size();
    // The predicate runs once per grant, so it can add up the balls while it decides what to drop.
    // With now at 1000 and expiry at 1000, a grant with 2 games is counted and kept; one with 0
    // games is removed.
    std::erase_if(mExtraAddBallRecordList, [&](const ExtraAddBallRecord& record) {
        if (!Expired(record, now) || record.gameTime > 0) {
            balls += record.addBallCount;
            return false;
        }
        return true;
    });
    if (mExtraAddBallRecordList.size() != before) SaveExtraBallData();
    return static_cast<int>(
        std::clamp<std::int64_t>(balls, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void ExtraBalls::ProcessExtraBallRecordListWhenGameStart() {
    LoadExtraAddBallData();
    bool changed = false;
    for (ExtraAddBallRecord& record : mExtraAddBallRecordList) {
        // Stops at zero, so the number never turns negative and nothing is saved when no grant
        // held games.
        if (record.gameTime <= 0) continue;
        --record.gameTime;
        changed = true;
    }
    if (changed) SaveExtraBallData();
}

void ExtraBalls::AddExtraBallData(const ExtraAddBallRecord& data) {
    LoadExtraAddBallData();
    if (data.recordType == ExtraAddBallRecordType::LevelPanel) {
        const std::int64_t now = TimeUtil::GetNowTimeStamp();
        const auto running = std::find_if(
            mExtraAddBallRecordList.begin(), mExtraAddBallRecordList.end(),
            [](const ExtraAddBallRecord& r) { return r.recordType == ExtraAddBallRecordType::LevelPanel; });
        if (running == mExtraAddBallRecordList.end()) {
            mExtraAddBallRecordList.push_back(data);
        } else if (Expired(*running, now) && running->gameTime <= 0) {
            // Grants are only pruned at a game start: an hour added to one that already ran out would
            // still lie in the past, and the player would have paid for nothing.
            *running = data;
        } else {
            // Capped before the addition, because signed overflow is undefined. An expiry of 1000
            // becomes 4600; the running grant's ball count and games stay as they are.
            const std::int64_t latest = std::numeric_limits<std::int64_t>::max() - EXTEND_SECONDS;
            running->expireTime = std::min(running->expireTime, latest) + EXTEND_SECONDS;
        }
    } else {
        mExtraAddBallRecordList.push_back(data);
    }
    SaveExtraBallData();
}

// Looks only at the type, so an expired grant that has not been pruned yet is found too.
bool ExtraBalls::IsExtraAddBallRecordListContainType(ExtraAddBallRecordType type) {
    LoadExtraAddBallData();
    return std::any_of(mExtraAddBallRecordList.begin(), mExtraAddBallRecordList.end(),
                       [type](const ExtraAddBallRecord& r) { return r.recordType == type; });
}

const std::vector<ExtraAddBallRecord>& ExtraBalls::GetExtraAddBallRecord(ExtraAddBallRecordType type) {
    LoadExtraAddBallData();
    // Filled with copies, so later changes to the grants do not show in a list already returned.
    tmpExtraAddBallRecordList.clear();
    for (const ExtraAddBallRecord& record : mExtraAddBallRecordList) {
        if (record.recordType == type) tmpExtraAddBallRecordList.push_back(record);
    }
    return tmpExtraAddBallRecordList;
}

}  // namespace rebound
