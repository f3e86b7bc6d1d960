#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rebound {

class BrickGame;
class ItemBase;

/// An item cast by a simulation before the shot of a round (rounds count from 1).
struct ItemUse {
    int itemId = 0;
    int round = 0;
    bool operator==(const ItemUse&) const = default;
};

/// Parses "ID@ROUND;ID@ROUND;…"; none for anything else, an empty list included.
std::optional<std::vector<ItemUse>> ParseItemUses(const std::string& text);

/// The active items a simulation or the debug screen casts, kept alive while their effects last.
class ItemCaster {
public:
    ItemCaster();
    ~ItemCaster();
    ItemCaster(const ItemCaster&) = delete;
    ItemCaster& operator=(const ItemCaster&) = delete;

    /// Whether the item table holds an active item with this id and a skill.
    static bool IsActiveItem(int itemId);
    /// Casts the item on the board as its button would, without charging; false for an unknown item.
    bool Cast(BrickGame& game, int itemId);

private:
    std::vector<std::unique_ptr<ItemBase>> mItemsInPlay;
};

}  // namespace rebound
