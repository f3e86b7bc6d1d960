#pragma once

#include <functional>
#include <optional>
#include <string>

namespace rebound {

/// What the board needs of a level row: its sheet, its balls and the score for three stars.
struct BoardLevelRow {
    int id = 0;
    std::string name;
    int ballNum = 0;
    int maxScore = 0;
};

/// The level table as the board sees it. Until the content tables exist it is empty unless a caller
/// (a command, a test) installs a lookup.
class BoardLevels {
public:
    using Lookup = std::function<std::optional<BoardLevelRow>(int levelId)>;

    static std::optional<BoardLevelRow> Find(int levelId);
    static void Install(Lookup lookup);
    static void Reset() { Install({}); }
};

}  // namespace rebound
