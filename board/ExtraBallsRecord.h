#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rebound {

enum class ExtraAddBallRecordType : int { Normal = 0, LevelPanel = 1 };

/// One grant of extra balls: its balls, until when it holds, and how many games it holds regardless.
struct ExtraAddBallRecord {
    int addBallCount = 0;
    /// Seconds since 1970-01-01 UTC.
    std::int64_t expireTime = 0;
    /// Not used by the game; kept for the stored format.
    int round = 0;
    int gameTime = 0;
    ExtraAddBallRecordType recordType = ExtraAddBallRecordType::Normal;

    bool operator==(const ExtraAddBallRecord&) const = default;
};

/// The stored text of the grants: the list envelope {"excel":[…]} with each record's members in the order
/// addBallCount, expireTime, round, gameTime, recordType.
class ExtraAddBallRecordText {
public:
    ExtraAddBallRecordText() = delete;

    static std::string Write(const std::vector<ExtraAddBallRecord>& records);
    /// A missing member reads as 0; "{}" is an empty list. Throws JsonSerializationError for text that is
    /// not such a list.
    static std::vector<ExtraAddBallRecord> Read(std::string_view text);
};

}  // namespace rebound
