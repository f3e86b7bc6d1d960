#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "content/ItemRules.h"

namespace rebound {

/// The item bar's item ids in the order the levels offer them.
inline std::vector<int> ItemIdsInOrder() {
    std::vector<std::pair<int, int>> byLevel;
    for (const auto& [id, level] : ItemRules::FirstLevels()) byLevel.emplace_back(level, id);
    std::sort(byLevel.begin(), byLevel.end());
    std::vector<int> ids;
    for (const auto& entry : byLevel) ids.push_back(entry.second);
    return ids;
}

}  // namespace rebound
