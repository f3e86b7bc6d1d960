#pragma once

#include <string_view>

#include "services/OrderedDictionary.h"

namespace rebound {

/// The levels the player has passed, with the best stars of each (1 to 3), in the order they were first
/// passed. Stored under "pass_level_data" as {"keys":[ids],"values":[stars]}, loaded on first use and
/// kept for the run; level unlocking, the star totals and several guides read it.
class PassLevelRecord {
public:
    static constexpr std::string_view KEY = "pass_level_data";
    /// Where stored text that does not parse is set aside before anything overwrites it.
    static constexpr std::string_view UNREADABLE_KEY = "pass_level_data.unreadable";

    using Dictionary = OrderedDictionary<int, int>;

    /// Loads the record once; text that does not parse is logged, set aside and read as no level passed.
    Dictionary& GetPassLevelData();
    void SavePassLevelData();

    /// The recorded stars of a level, 0 when it is not passed.
    int StarsOf(int levelId);
    int TotalStars();
    /// The number of passed levels.
    int PassedCount() { return static_cast<int>(GetPassLevelData().Size()); }

private:
    bool mLoaded = false;
    Dictionary mPassLevelData;
};

}  // namespace rebound
