#pragma once

#include <string>
#include <string_view>

#include "content/ExcelData.h"

namespace rebound {

/// A level: the layout sheet the board loads, its balls and the score for three stars. Level ids run
/// from 1 to the row count, so the row count is the number of levels.
struct LevelData {
    static constexpr std::string_view SHEET = "Level_Sheet1";
    static ExcelData<LevelData>& Instance();

    int id = 0;
    /// The layout sheet's name; also the key of the level's guides.
    std::string name;
    int maxScore = 0;
    int ballNum = 0;
    /// Informational.
    int bricks = 0;

    template <typename Self, typename Visit>
    static void Columns(Self& row, Visit&& column) {
        column("id", row.id);
        column("name", row.name);
        column("maxScore", row.maxScore);
        column("ballNum", row.ballNum);
        column("bricks", row.bricks);
    }
};

}  // namespace rebound
