#pragma once

namespace rebound {

/// The `type` column of the item table.
enum class ItemType : int {
    /// Used by the player from a button on the game screen.
    Active = 1,
    /// Carried by a special brick: the row's id is the brick type.
    Passive = 2,
};

/// The `itemType` column of the shop table.
enum class ShopItemType : int { BallSkin = 2, WatchVideo = 6 };

}  // namespace rebound
