#pragma once

#include <string>
#include <string_view>

#include "content/ExcelData.h"

namespace rebound {

/// An item: an active item of the item bar, or the passive item of the special brick whose type number
/// is the row's id. Item ids and brick types share one number space.
struct ItemData {
    static constexpr std::string_view SHEET = "Item_Sheet1";
    static ExcelData<ItemData>& Instance();

    int id = 0;
    /// Informational.
    std::string name;
    /// An ItemType value.
    int type = 0;
    /// Gems for one use of an active item when none is held.
    int price = 0;
    /// The skill row the item casts; 0 on a passive row means the brick carries no skill.
    int skill = 0;
    /// Sprite name under "BrickGame/UIres/".
    std::string icon;
    /// 1: a brick of this type must be cleared to win and ends the game in row 0; anything else: neither.
    int affectGame = 0;

    template <typename Self, typename Visit>
    static void Columns(Self& row, Visit&& column) {
        column("id", row.id);
        column("name", row.name);
        column("type", row.type);
        column("price", row.price);
        column("skill", row.skill);
        column("icon", row.icon);
        column("affectGame", row.affectGame);
    }
};

}  // namespace rebound
