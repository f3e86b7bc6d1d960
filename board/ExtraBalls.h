#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "board/ExtraBallsRecord.h"

namespace rebound {

/// The player's grants of extra balls, kept in the player data store under "extra_add_ball_record" and
/// loaded on first use. A new game takes the balls of every grant that still holds; each change is saved
/// at once. The board controller owns the one list of the run.
class ExtraBalls {
public:
    static constexpr std::string_view KEY = "extra_add_ball_record";
    /// Where stored text that does not parse is set aside before anything overwrites it.
    static constexpr std::string_view UNREADABLE_KEY = "extra_add_ball_record.unreadable";
    /// A grant while a level-panel grant runs lengthens that one by this much instead.
    static constexpr std::int64_t EXTEND_SECONDS = 3600;

    /// Loads the list once; text that does not parse is logged, set aside and read as no grant.
    void LoadExtraAddBallData();
    /// Writes the list back, once it is loaded.
    void SaveExtraBallData();
    /// The extra balls of a new game: every grant before its expiry, and expired ones that still hold
    /// games. Expired grants without games are dropped (and the list saved).
    int GetExtraBallCount();
    /// Counts one game on every grant that still holds games.
    void ProcessExtraBallRecordListWhenGameStart();
    /// A level-panel grant lengthens the running level-panel grant by an hour, or is added when none runs;
    /// other grants are added.
    void AddExtraBallData(const ExtraAddBallRecord& data);
    bool IsExtraAddBallRecordListContainType(ExtraAddBallRecordType type);
    /// The grants of one kind in list order, in a list that the next call reuses.
    const std::vector<ExtraAddBallRecord>& GetExtraAddBallRecord(ExtraAddBallRecordType type);

    const std::vector<ExtraAddBallRecord>& Records() {
        LoadExtraAddBallData();
        return mExtraAddBallRecordList;
    }

private:
    bool mLoaded = false;
    std::vector<ExtraAddBallRecord> mExtraAddBallRecordList;
    std::vector<ExtraAddBallRecord> tmpExtraAddBallRecordList;
};

}  // namespace rebound
