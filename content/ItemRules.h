#pragma once

#include <map>

namespace rebound {

/// Facts about the active items that the item bar and the content validator share.
struct ItemRules {
    /// The item buttons and the level on which each is first offered (and free).
    static std::map<int, int> FirstLevels() {
        return {{104, 14}, {103, 24}, {102, 33}, {101, 43}, {105, 54}};
    }
    /// The code statistics report an item under: id − 99 for 100 to 104, else 0.
    static int StatisticsType(int itemId) { return itemId >= 100 && itemId <= 104 ? itemId - 99 : 0; }
};

}  // namespace rebound
