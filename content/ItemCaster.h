#pragma once

#include <memory>
#include <vector>

namespace rebound {

class BrickGame;
class ItemBase;

/// Casts active items on a board as their buttons would, without charging: for simulations and the
/// debug board. The items cast are kept alive while their effects last.
class ItemCaster {
public:
    ItemCaster();
    ~ItemCaster();
    ItemCaster(const ItemCaster&) = delete;
    ItemCaster& operator=(const ItemCaster&) = delete;

    /// Whether the item table holds an active item with this id and a skill.
    static bool IsActiveItem(int itemId);
    /// Casts the item on the board; false for an unknown item.
    bool Cast(BrickGame& game, int itemId);

private:
    std::vector<std::unique_ptr<ItemBase>> mItemsInPlay;
};

}  // namespace rebound
