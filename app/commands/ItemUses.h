#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/ItemCaster.h"

namespace rebound {

/// An item cast by a simulation before the shot of a round (rounds count from 1).
struct ItemUse {
    int itemId = 0;
    int round = 0;
    bool operator==(const ItemUse&) const = default;
};

/// Parses "ID@ROUND;ID@ROUND;…"; none for anything else, an empty list included.
std::optional<std::vector<ItemUse>> ParseItemUses(const std::string& text);

}  // namespace rebound
